#pragma once
// What books and posters share beyond the collectible base: author, publisher, illustrator,
// printer, language, ISBN and whether the piece carries the author's signature.
#include "base/CompactText.h"
#include "kinds/Collectible.h"
#include "kinds/FieldTable.h"
#include "model/ColumnIds.h"
#include "model/NodeKindIds.h"
#include "model/SqlDump.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace vr {

// Interface texts of the printed-matter fields.
constexpr unsigned kIdsPublisher = 13567;        // "&Publisher:"
constexpr unsigned kIdsIllustrator = 13568;      // "Illustrat&or:"
constexpr unsigned kIdsPrinter = 13569;          // "Pri&nter:"
constexpr unsigned kIdsAuthorSignature = 13571;  // "with author &signature?"

class CPrintedCollectible : public CCollectible
{
public:
    static constexpr uint8_t kLevelVersion = 1;

    CPrintedCollectible() = default;
    CPrintedCollectible(const CPrintedCollectible&) = default;
    CPrintedCollectible& operator=(const CPrintedCollectible&) = default;
    ~CPrintedCollectible() override = default;

    // The base record, then this level (the byte 1 and the fields).
    bool Serialize(CArchive& ar) override;
    void GetSummaryLines(CStringArray& lines, size_t maxCount) const override;
    // The country's flag, -1 without one.
    int GetImageIndex() const override;
    // Author, illustrator, language, printer and publisher for their groupings; every other
    // grouping as any collectible answers it.
    wxString GetGroupingText(NodeKind nodeKind) const override;

    wxString GetAuthor() const { return m_author; }
    const CText& GetAuthorText() const { return m_author; }
    void SetAuthor(const wxString& text) { m_author = text; }
    wxString GetPublisher() const { return m_publisher; }
    const CText& GetPublisherText() const { return m_publisher; }
    void SetPublisher(const wxString& text) { m_publisher = text; }
    wxString GetIllustrator() const { return m_illustrator; }
    const CText& GetIllustratorText() const { return m_illustrator; }
    void SetIllustrator(const wxString& text) { m_illustrator = text; }
    wxString GetPrinter() const { return m_printer; }
    const CText& GetPrinterText() const { return m_printer; }
    void SetPrinter(const wxString& text) { m_printer = text; }
    wxString GetLanguage() const { return m_language; }
    const CText& GetLanguageText() const { return m_language; }
    void SetLanguage(const wxString& text) { m_language = text; }
    wxString GetISBN() const { return m_isbn; }
    void SetISBN(const wxString& text) { m_isbn = text; }
    int32_t HasAuthorSignature() const { return m_authorSignature; }
    void SetAuthorSignature(int32_t signature) { m_authorSignature = signature; }

    // Whether any printed-matter field holds something.
    bool HasPrintedFields() const;

    // The printed-matter fields both kinds add to the base.
    static std::span<const CFieldDesc> Fields();

protected:
    // This level alone: the byte 1, the five texts, the signature flag, the ISBN.
    bool SerializeLevel(CArchive& ar);
    // The item editor with the kinds' caption: "New: " and the item noun, or the title.
    bool RunEditor(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation);
    // A kind of printed matter: this level's fields and the kind's SQL table.
    static CKindFields MakeKindFields(const wxChar* table, const wxChar* prefix);

private:
    CText m_author;
    CText m_publisher;
    CText m_illustrator;
    CText m_printer;
    CText m_language;
    CText m_isbn;
    int32_t m_authorSignature = 0;
};

} // namespace vr
