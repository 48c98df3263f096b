#pragma once
// The rich-text editor's content as RTF, both ways, through the program's styled RTF reader and
// writer (wx reads and writes no RTF itself).
#include "base/RtfStyledText.h"

#include <wx/string.h>

class wxRichTextCtrl;

namespace vr {

// Replaces the editor's content by the paragraphs; the editor is left unmodified.
void StyledTextToRichText(const CRtfStyledText& text, wxRichTextCtrl& ctrl);
// The editor's content as paragraphs of styled runs.
CRtfStyledText RichTextToStyledText(const wxRichTextCtrl& ctrl);

// Replaces the editor's content by a comment: read as RTF when it begins with "{\rtf" (any
// case), else as plain text. An RTF text that does not parse shows as it stands.
void SetRichTextComment(wxRichTextCtrl& ctrl, const wxString& comment);
// The editor's content as an RTF document.
wxString GetRichTextRtf(const wxRichTextCtrl& ctrl);

} // namespace vr
