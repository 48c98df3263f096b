/*
 * Stores a poster as the base record, a version byte and, for version 2, the inherited level;
 * editing and the field table are left to the printed-matter base.
 */
#include "kinds/Poster.h"

#include "base/Archive.h"

namespace vr {

bool CPoster::Serialize(CArchive& ar)
{
    if (!CCollectible::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        if (!HasPrintedFields()) {
            ar.WriteByte(kVersionPlain);
            return true;
        }
        ar.WriteByte(kVersionPrinted);
        // Two version bytes then follow each other: 2 for the poster, 1 from SerializeLevel.
        return SerializeLevel(ar);
    }
    switch (ar.ReadByte()) {
    case kVersionPlain:
        return true;
    case kVersionPrinted:
        return SerializeLevel(ar);
    default:
        return false;
    }
}

bool CPoster::Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation)
{
    return RunEditor(isNew, imagesPage, addImage, commentsPage, navigation);
}

const CKindFields& CPoster::KindFields()
{
    static const CKindFields kind = MakeKindFields(kSqlTable, kSqlPrefix);
    return kind;
}

} // namespace vr
