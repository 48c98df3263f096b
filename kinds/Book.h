#pragma once
// The collectible of a book collection: the printed-matter fields under a record byte of its own.
#include "kinds/PrintedCollectible.h"

namespace vr {

class CBook : public CTableKind<CPrintedCollectible, CBook>
{
public:
    static constexpr uint8_t kVersion = 1;
    static constexpr const wxChar* kSqlTable = wxS("vr_books");
    static constexpr const wxChar* kSqlPrefix = wxS("BS_");

    CBook() = default;

    // The printed-matter record (the base record and that level), then the byte 1.
    bool Serialize(CArchive& ar) override;
    bool Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation) override;
    // The printed-matter fields and the kind's SQL table.
    static const CKindFields& KindFields();
};

} // namespace vr
