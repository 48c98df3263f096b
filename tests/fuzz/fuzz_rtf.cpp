// libFuzzer target: bytes as the RTF of a rich comment through both converters, the plain text
// and the HTML; the one-pass reading of the program's own wrapping (of the input and of the
// input wrapped) must give what the converters give. The styled reader refuses what the plain
// reader refuses, and what it read, written and read again, is the same. Built only with clang and VR_FUZZ; ctest runs it for a short while over
// tests/data/fuzz/rtf.
#include "base/RtfConverter.h"
#include "base/RtfStyledText.h"
#include "tests/fuzz/FuzzInit.h"

#include <wx/strconv.h>

#include <cstddef>
#include <cstdint>
#include <string>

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
    const bool plainRead = vr::RtfToPlainText(rtf, plain);
    if (!plainRead && !plain.empty())
        __builtin_trap(); // a failed conversion gives no text

    vr::CRtfHtmlConverter converter(0);
    converter.SetRtf(rtf);

    vr::CRtfStyledText styled;
    if (vr::RtfToStyledText(rtf, styled) != plainRead)
        __builtin_trap(); // the two readers refuse the same texts
    if (plainRead) {
        const wxString written = vr::StyledTextToRtf(styled);
        vr::CRtfStyledText again;
        wxString writtenPlain;
        if (!vr::RtfToStyledText(written, again) || vr::StyledTextToRtf(again) != written ||
            !vr::RtfToPlainText(written, writtenPlain) || writtenPlain != vr::StyledToPlainText(styled))
            __builtin_trap();
    }

    const auto utf8 = [](const wxString& text) {
        const wxScopedCharBuffer bytes = text.utf8_str();
        return std::string(bytes.data(), bytes.length());
    };
    const std::string text = utf8(rtf);
    // the quick look for visible text agrees with the whole conversion
    const bool visible = !plainRead || plain.find_first_not_of(wxS("\r\n\t ")) != wxString::npos;
    if (vr::RtfHasVisibleText(text) != visible)
        __builtin_trap();
    for (const std::string& own : {text, std::string(vr::kOwnRtfStart) + text + "}"}) {
        const wxString wide = wxString::FromUTF8(own.data(), own.size());
        std::string fast;
        wxString full;
        if (vr::OwnRtfToPlainText(own, fast) && (!vr::RtfToPlainText(wide, full) || utf8(full) != fast))
            __builtin_trap();
        if (vr::OwnRtfToHtml(own, fast)) {
            vr::CRtfHtmlConverter reader(0);
            reader.SetRtf(wide);
            if (utf8(reader.GetHtml()) != fast)
                __builtin_trap();
        }
    }
    return 0;
}
