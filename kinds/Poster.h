#pragma once
// The collectible of a poster collection: the printed-matter fields, kept in the record only when
// the poster has any of them.
#include "kinds/PrintedCollectible.h"

namespace vr {

class CPoster : public CTableKind<CPrintedCollectible, CPoster>
{
public:
    // Version 1 is the base record alone; version 2 adds the printed-matter level.
    static constexpr uint8_t kVersionPlain = 1;
    static constexpr uint8_t kVersionPrinted = 2;
    static constexpr const wxChar* kSqlTable = wxS("vr_posters");
    static constexpr const wxChar* kSqlPrefix = wxS("PS_");

    CPoster() = default;

    // The base record, then the byte 1 when every printed-matter field is empty (so files
    // without them stay as they were), else the byte 2 and the printed-matter level (the byte 1,
    // the five texts, the signature flag, the ISBN). Loads both; a version 1 record leaves the
    // printed-matter fields as they are.
    bool Serialize(CArchive& ar) override;
    bool Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation) override;
    // The printed-matter fields and the kind's SQL table.
    static const CKindFields& KindFields();
};

} // namespace vr
