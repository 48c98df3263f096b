/*
 * Describes language files for a list: title, version, author and the share of lines not marked
 * with "=*". FindLanguageFiles gives the full paths, and ReadLanguageFileRow turns one path into a
 * row. A row reads its file twice, once through CIniFile for the "Description" section and once as
 * raw bytes for GetLanguageFileCompleteness.
 */
#include "base/LanguageFileInfo.h"

#include "base/FileIO.h"
#include "base/IniFile.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace vr {

namespace {

// The line reader's buffer holds 999 characters and the terminating zero.
constexpr size_t kLineChunk = 999;
// Values are read as the profile reader of 300 characters reads them.
constexpr size_t kMaxValueLength = 299;

// A key that is present but empty gives an empty text, not the fallback.
wxString DescriptionValue(const CIniFile& file, const wxString& key, const wxString& fallback)
{
    // a key cannot hold a line feed, so this never is a real value
    static const wxString kMissing = wxS("\n");
    const wxString value = file.GetValue(wxS("Description"), key, kMissing);
    if (value == kMissing)
        return fallback;
    return UnescapeLangText(value.Left(kMaxValueLength));
}

} // namespace

// Blank lines and headers count too, and a line is marked once however often "=*" occurs in it:
// 200 lines with 30 marked give 85. An unreadable or empty file gives 0.
double GetLanguageFileCompleteness(const wxString& path)
{
    std::string text;
    if (!ReadWholeFile(path, text))
        return 0;
    // read as text: a line ends in a line feed, whatever the system that wrote it
    std::string lines;
    lines.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lines += text[i];
    size_t count = 0;
    size_t marked = 0;
    for (size_t start = 0; start < lines.size();) {
        const size_t feed = lines.find('\n', start);
        // A long line counts in pieces: 1000 bytes and a line feed make two, of 999 and 2. The
        // feed belongs to its piece, so a final one adds no empty line.
        const size_t end = std::min(feed == std::string::npos ? lines.size() : feed + 1, start + kLineChunk);
        ++count;
        if (std::string_view(lines).substr(start, end - start).find("=*") != std::string_view::npos)
            ++marked;
        start = end;
    }
    if (count == 0)
        return 0;
    return 100.0 * static_cast<double>(count - marked) / static_cast<double>(count);
}

// "swiss_german.lng" gives "Swiss german".
wxString LanguageFileTitle(const wxString& fileName)
{
    wxString title = fileName.BeforeFirst('.');
    title.Replace(wxS("_"), wxS(" "));
    if (!title.empty())
        title[0] = wxToupper(title[0]);
    return title;
}

LanguageFileRow ReadLanguageFileRow(const wxString& path)
{
    LanguageFileRow row;
    row.title = LanguageFileTitle(wxFileName(path).GetFullName());
    CIniFile file;
    // The result can be ignored: a failed load leaves no sections, so the fallbacks appear.
    file.Load(path);
    row.version = DescriptionValue(file, wxS("version"), wxS("n/a"));
    row.author = DescriptionValue(file, wxS("author"), wxS("Vandrel Team"));
    // The cast drops the fraction, so one marked line in 1000 shows 99%, not 100%.
    row.completeness = wxString::Format(wxS("%d%%"), static_cast<int>(GetLanguageFileCompleteness(path)));
    return row;
}

std::vector<wxString> FindLanguageFiles(const wxString& folder, size_t limit)
{
    std::vector<wxString> names;
    if (!wxDir::Exists(folder))
        return names;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return names;
    wxString name;
    for (bool ok = dir.GetFirst(&name, wxString(), wxDIR_FILES); ok; ok = dir.GetNext(&name))
        if (name.Lower().EndsWith(wxS(".lng")))
            names.push_back(name);
    // Sorted before the limit applies, so the cut keeps the first names in order and not whichever
    // the folder listed first.
    std::sort(names.begin(), names.end());
    if (names.size() > limit)
        names.resize(limit);
    const wxString prefix = wxFileName::DirName(folder).GetPath(wxPATH_GET_SEPARATOR);
    for (wxString& n : names)
        n = prefix + n;
    return names;
}

} // namespace vr
