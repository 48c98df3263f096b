// libFuzzer target: bytes as the RTF of a rich comment through both converters, the plain text
// and the HTML. Built only with clang and VR_FUZZ; ctest runs it for a short while over
// tests/data/fuzz/rtf.
#include "base/RtfConverter.h"
#include "tests/fuzz/FuzzInit.h"

#include <wx/strconv.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return vrfuzz::InitWx() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    // UTF-8 when it is, else one character a byte, so every input reaches the converters
    wxString rtf = wxString::FromUTF8(bytes, size);
    if (rtf.empty() && size > 0)
        rtf = wxString(bytes, wxConvISO8859_1, size);

    wxString plain = wxS("stale");
    if (!vr::RtfToPlainText(rtf, plain) && !plain.empty())
        __builtin_trap(); // a failed conversion gives no text

    vr::CRtfHtmlConverter converter(0);
    converter.SetRtf(rtf);
    return 0;
}
