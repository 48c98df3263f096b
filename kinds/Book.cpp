/*
 * Stores a book as the printed-matter record followed by one version byte, and passes editing on
 * to the shared editor.
 */
#include "kinds/Book.h"

#include "base/Archive.h"

namespace vr {

bool CBook::Serialize(CArchive& ar)
{
    if (!CPrintedCollectible::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        ar.WriteByte(kVersion);
        return true;
    }
    // A book adds no values, so any byte but 1 fails the load.
    return ar.ReadByte() == kVersion;
}

bool CBook::Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation)
{
    return RunEditor(isNew, imagesPage, addImage, commentsPage, navigation);
}

const CKindFields& CBook::KindFields()
{
    static const CKindFields kind = MakeKindFields(kSqlTable, kSqlPrefix);
    return kind;
}

} // namespace vr
