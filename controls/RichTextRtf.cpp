// Stand-in until the bridge lands: plain text only.
#include "controls/RichTextRtf.h"

#include "model/RichComment.h"

#include <wx/richtext/richtextctrl.h>

namespace vr {

void StyledTextToRichText(const CRtfStyledText& text, wxRichTextCtrl& ctrl)
{
    ctrl.SetValue(StyledToPlainText(text));
    ctrl.DiscardEdits();
}

CRtfStyledText RichTextToStyledText(const wxRichTextCtrl& ctrl) { return PlainToStyledText(ctrl.GetValue()); }

void SetRichTextComment(wxRichTextCtrl& ctrl, const wxString& comment)
{
    CRtfStyledText text;
    if (!CRichComment::IsRtfText(comment) || !RtfToStyledText(comment, text))
        text = PlainToStyledText(comment);
    StyledTextToRichText(text, ctrl);
}

wxString GetRichTextRtf(const wxRichTextCtrl& ctrl) { return StyledTextToRtf(RichTextToStyledText(ctrl)); }

} // namespace vr
