#pragma once
// The coins every benchmark measures with, as a collector fills them in: titles, references and
// texts of the usual lengths, some beyond ASCII; prices and dates; comments that are missing, a
// line, several lines, a long text or a word processor's RTF. All in the root container, the
// one a file opens on; the same coins in every run.
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace vr {
class CCoin;
}

namespace bench {

void FillCoin(vr::CCoin& coin, int i);

// Writes a collection of `count` such coins to `path` through the document's own save; `more`,
// when given, adds to each coin after it is filled.
bool WriteCoinCollection(const wxString& path, size_t count,
                         const std::function<void(vr::CCoin&, size_t)>& more = {});

// Gives `path`, written first when it is not there yet (in a child process, so that the
// caller's memory figures cover none of it). False when it could not be written.
bool EnsureCoinCollection(const wxString& path, size_t count);

// A temporary folder for a benchmark's files, with the program's settings file in it (so that no
// backup or other question comes up) and the real kinds installed; removed with what is left in
// it at the end.
class CBenchFolder
{
public:
    CBenchFolder();
    ~CBenchFolder();
    CBenchFolder(const CBenchFolder&) = delete;
    CBenchFolder& operator=(const CBenchFolder&) = delete;
    wxString File(const wxString& name) const { return m_path + wxS("/") + name; }

private:
    wxString m_path;
};

// A line of /proc/self/status in MiB ("VmRSS", "VmHWM").
double StatusMiB(const char* key);

// The monotonic clock in milliseconds.
double NowMs();
// The middle value, or the mean of the two middle values; 0 for none.
double Median(std::vector<double> values);

} // namespace bench
