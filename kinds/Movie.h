#pragma once
// The collectible of a movie collection. The movie's title is the catalogue object's own; the
// kind adds director, producer, composer, genre, running time, language, a colour flag, the
// budget and the title of the first release.
#include "base/CompactText.h"
#include "kinds/Collectible.h"
#include "kinds/FieldTable.h"

namespace vr {

class CMovie : public CTableKind<CCollectible, CMovie>
{
public:
    static constexpr uint8_t kVersion = 3;
    static constexpr const wxChar* kTable = wxS("vr_movies");

    static constexpr unsigned kColumnLanguage = 32859;

    // Interface texts.
    static constexpr unsigned kIdsCountry = 13549;   // "&Country:"
    static constexpr unsigned kIdsDirector = 13596;  // "&Director:"
    static constexpr unsigned kIdsProducer = 13597;  // "&Producer:"
    static constexpr unsigned kIdsComposer = 13598;  // "&Composer:"
    static constexpr unsigned kIdsGenre = 13599;     // "&Genre:"
    static constexpr unsigned kIdsLanguage = 13600;  // "&Language:"
    static constexpr unsigned kIdsColored = 13601;   // "Colored"
    static constexpr unsigned kIdsRuntime = 13602;   // "&Runtime:"
    static constexpr unsigned kIdsBudget = 13604;    // "&Budget:"
    static constexpr unsigned kIdsTitle = 13606;     // "&Title:"
    static constexpr unsigned kIdsOrigTitle = 13616; // "&Original Title:"

    CMovie() = default;

    bool Serialize(CArchive& ar) override;
    bool Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation) override;
    void GetSummaryLines(CStringArray& lines, size_t maxCount) const override;
    int GetImageIndex() const override;
    bool WritesOwnTitle() const override { return true; }

    // "%d minutes" and "%d mln", fixed English, for 0 too.
    wxString GetRuntimeText() const;
    wxString GetBudgetText() const;

    wxString GetDirector() const { return m_director; }
    const CText& GetDirectorText() const { return m_director; }
    void SetDirector(const wxString& text) { m_director = text; }
    wxString GetProducer() const { return m_producer; }
    const CText& GetProducerText() const { return m_producer; }
    void SetProducer(const wxString& text) { m_producer = text; }
    wxString GetComposer() const { return m_composer; }
    const CText& GetComposerText() const { return m_composer; }
    void SetComposer(const wxString& text) { m_composer = text; }
    wxString GetGenre() const { return m_genre; }
    const CText& GetGenreText() const { return m_genre; }
    void SetGenre(const wxString& text) { m_genre = text; }
    int32_t GetRuntime() const { return m_runtime; }
    void SetRuntime(int32_t minutes) { m_runtime = minutes; }
    wxString GetLanguage() const { return m_language; }
    const CText& GetLanguageText() const { return m_language; }
    void SetLanguage(const wxString& text) { m_language = text; }
    uint32_t IsColored() const { return m_isColored; }
    void SetColored(uint32_t flag) { m_isColored = flag; }
    int32_t GetBudget() const { return m_budget; }
    void SetBudget(int32_t millions) { m_budget = millions; }
    wxString GetOrigTitle() const { return m_origTitle; }
    void SetOrigTitle(const wxString& text) { m_origTitle = text; }

    // The fields this kind adds to the base, and its levels with its SQL table.
    static std::span<const CFieldDesc> Fields();
    static const CKindFields& KindFields();

private:
    CText m_director;
    CText m_producer;
    CText m_composer;
    CText m_genre;
    int32_t m_runtime = 0;
    CText m_language;
    uint32_t m_isColored = 0; // kept as stored
    int32_t m_budget = 0;
    CText m_origTitle;
};

} // namespace vr
