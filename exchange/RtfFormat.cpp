#include "exchange/ExportFormats.h"


namespace vr::exportformat {

namespace {

// RTF gets no cells, only the line that ends each row; the list export writes its files.
class CRtfFormat : public CFormatBase
{
public:
    CRtfFormat() : CFormatBase(ExportFormat::Rtf) {}
    void WriteRowEnd(CTextSink& file, CExportOptions&) const override { file.Write(kLineEnd); }
};

} // namespace

const IExportFormat& RtfFormat()
{
    static const CRtfFormat format;
    return format;
}

} // namespace vr::exportformat
