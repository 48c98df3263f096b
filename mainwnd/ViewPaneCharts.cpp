// What the lower pane's charts show of the list's rows. Kept apart from the pane's windows: the
// chart data's continent count and the continent chart's are declared alike.
#include "document/ChartData.h"
#include "controls/HistogramWnd.h"
#include "mainwnd/ViewPane.h"
#include "mainwnd/WindowSettings.h"
#include "model/ItemList.h"
#include "listing/StatsItems.h"

namespace vr {

HistogramFlags HistogramFlagsOfKind(NodeKind kind, int viewSettingsIndex)
{
    // The two values are the summary line, off, and the columns, on; this kind returns before the
    // stored settings are read.
    if (kind == kNodeByField)
        return {false, true};
    const bool income = kind == kNodeByIncomeYear || kind == kNodeNewCountries || kind == kNodeNewCurrencies;
    const bool columnsByDefault = income || kind == kNodeByCentury;
    HistogramFlags flags;
    // With nothing stored, the three income kinds get both the line and columns, the century kind
    // columns only, and other kinds neither.
    flags.summaryLine = HistogramDrawsSummaryLine(viewSettingsIndex, income);
    flags.columns = HistogramDrawsColumns(viewSettingsIndex, columnsByDefault);
    return flags;
}

void FillHistogram(CHistogramWnd& histogram, const CItemList& rows)
{
    std::vector<wxString> titles;
    titles.reserve(rows.GetCount());
    histogram.SetBarCount(static_cast<int>(rows.GetCount()));
    for (size_t i = 0; i < rows.GetCount(); ++i) {
        titles.push_back(rows.GetTitleAt(i));
        const CCatalogItem* row = rows.GetAt(i);
        // A row without an object still gets a bar of count 0, so bar numbers stay equal to row
        // numbers.
        histogram.SetBar(static_cast<int>(i), titles.back(), row ? row->GetUsageCount() : 0);
    }
    // Captions are made from the whole set of titles at once, which is why the loop above collects
    // them first.
    const auto captions = MakeHistogramCaptions(titles);
    for (size_t i = 0; i < captions.size(); ++i)
        histogram.SetCaption(i, captions[i]);
}

std::array<int32_t, 7> ContinentLevelsOfRows(const CItemList& rows)
{
    std::vector<std::pair<int, int>> indexAndCount;
    indexAndCount.reserve(rows.GetCount());
    // The cast gives null for an empty row or another type of object, and such rows add nothing to
    // the counts.
    for (size_t i = 0; i < rows.GetCount(); ++i)
        if (const auto* row = dynamic_cast<const CStatsItemBase*>(rows.GetAt(i)))
            indexAndCount.emplace_back(row->GetContinent(), row->GetUsageCount());
    const auto levels = MakeContinentLevels(CollectContinentCounts(indexAndCount));
    std::array<int32_t, 7> out{};
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = levels[i];
    return out;
}

} // namespace vr
