#pragma once
// The binary archive of the collection file: little-endian integers, IEEE floats, length-prefixed
// texts in Windows-1252 (or UTF-16 where the code page cannot hold them) and array counts.
// Loading works over bytes in memory; every read is checked against the bytes left, and a read
// past the end throws CArchiveException instead of reading or allocating from a damaged number.
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vr {

class CFileBytes;
class CText;

class CArchiveException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class CArchive
{
public:
    enum class Mode { Store, Load };

    // A storing archive that collects the bytes in memory.
    CArchive();
    // A storing archive that hands its bytes on to `sink` in blocks as they fill, the rest at
    // Flush (Bytes() then holds only what is not handed on yet). A block written of a block's
    // size or more goes to the sink as the writer's own bytes, without a copy.
    using Sink = std::function<void(const uint8_t* data, size_t size)>;
    explicit CArchive(Sink sink);
    // A loading archive over bytes it keeps.
    explicit CArchive(std::vector<uint8_t> bytes);
    // A loading archive over bytes the caller keeps alive.
    CArchive(const void* data, size_t size);

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == Mode::Store; }
    bool IsLoading() const { return m_mode == Mode::Load; }

    // --- storing
    void WriteByte(uint8_t v) { Append(&v, 1); }
    void WriteWord(uint16_t v)
    {
        const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
        Append(b, 2);
    }
    void WriteDWord(uint32_t v)
    {
        const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 24)};
        Append(b, 4);
    }
    void WriteInt(int32_t v) { WriteDWord(static_cast<uint32_t>(v)); }
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteBytes(const void* data, size_t size) { Append(data, size); }
    // A text: Windows-1252 when every character has a byte there, else the UTF-16 form.
    void WriteString(const wxString& text);
    void WriteString(const CText& text);
    // The length prefix alone (1, 3 or 7 bytes).
    void WriteStringLength(uint32_t length);
    // An array count: WORD, or 0xFFFF and a DWORD from 65535 on.
    void WriteCount(uint32_t count);

    // Storing: room for `size` bytes before the buffer grows again.
    void Reserve(size_t size);
    // Storing into a sink: hands on the bytes kept so far.
    void Flush();

    // Storing: a copy of the bytes kept (with a sink, only those not handed on yet).
    std::vector<uint8_t> Bytes() const { return std::vector<uint8_t>(m_out.get(), m_out.get() + m_outSize); }
    // The same, and the archive keeps none of them.
    std::vector<uint8_t> TakeBytes();

    // --- loading
    // The small reads check the bytes left once and read in place.
    uint8_t ReadByte()
    {
        if (m_pos >= m_size)
            ThrowShort();
        return m_data[m_pos++];
    }
    uint16_t ReadWord()
    {
        if (m_size - m_pos < 2)
            ThrowShort();
        const uint8_t* p = m_data + m_pos;
        m_pos += 2;
        return static_cast<uint16_t>(p[0] | (p[1] << 8));
    }
    uint32_t ReadDWord()
    {
        if (m_size - m_pos < 4)
            ThrowShort();
        const uint8_t* p = m_data + m_pos;
        m_pos += 4;
        return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
               (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    }
    int32_t ReadInt() { return static_cast<int32_t>(ReadDWord()); }
    float ReadFloat()
    {
        const uint32_t bits = ReadDWord();
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    double ReadDouble();
    // `size` bytes as a block, checked against what is left first.
    std::vector<uint8_t> ReadBlock(uint64_t size);
    wxString ReadString();
    // The same text straight into `out`, replacing what it held (no temporary copy of the text;
    // `out` is untouched when the read fails).
    void ReadString(wxString& out);
    void ReadString(CText& out);
    uint32_t ReadCount()
    {
        const uint16_t w = ReadWord();
        return w != 0xFFFF ? w : ReadDWord();
    }

    // Bytes not read yet (loading), or written so far (storing).
    size_t Remaining() const { return m_size - m_pos; }
    size_t Position() const { return IsStoring() ? m_flushed + m_outSize : m_pos; }
    bool AtEnd() const { return m_pos >= m_size; }

    // Loading from a file's bytes: at each RecordDone the pages passed by some megabytes leave
    // memory, and SourceLost says whether the file lost bytes while they were read.
    void SetSourceFile(CFileBytes* file);
    // The end of one record (called for every item of a container).
    void RecordDone()
    {
        if (m_file && m_pos >= m_releaseAt)
            ReleasePassed();
    }
    bool SourceLost() const;

    // Throws unless `count` elements of at least `minBytesEach` bytes can still follow.
    // Call before reserving or allocating anything for a count read from the file.
    void CheckCount(uint64_t count, size_t minBytesEach) const;

    // The last read of a loading archive that failed on the data, and the byte it stood at: a
    // reader that catches the failure and gives up leaves it here for the one who tells the user.
    enum class ReadFailure { None, EndOfData, CountTooLarge, BadTextLength };
    ReadFailure LastReadFailure() const { return m_lastFailure; }
    size_t LastReadFailureAt() const { return m_lastFailureAt; }

private:
    [[noreturn]] void Fail(ReadFailure failure, const char* what) const;
    void Need(uint64_t size) const;
    // Why a read found too few bytes: not loading, or the end of the data.
    [[noreturn]] void ThrowShort() const;
    [[noreturn]] static void ThrowNotStoring();
    // Storing: `size` more bytes at the end of the output. Most writes are a few bytes into a
    // buffer with room: a copy, no call.
    void Append(const void* data, size_t size)
    {
        if (!IsStoring())
            ThrowNotStoring();
        if (size == 0)
            return;
        // a block of a sink's size or more (an attachment's bytes) goes on as it stands: no copy
        if (m_sink && size >= kSinkBlock) {
            PassOn(data, size);
            return;
        }
        std::memcpy(Room(size), data, size);
        Added(size);
    }
    // Hands what is held and then the block to the sink.
    void PassOn(const void* data, size_t size);
    // Room for `size` more bytes after the output; what the caller writes there counts once
    // Added says so. The room is not cleared first.
    uint8_t* Room(size_t size)
    {
        if (m_outCapacity - m_outSize < size)
            Grow(size);
        return m_out.get() + m_outSize;
    }
    void Added(size_t size)
    {
        m_outSize += size;
        if (m_sink && m_outSize >= kSinkBlock)
            Flush();
    }
    void Grow(size_t size);
    // The UTF-16 form of a text the code page cannot hold: the marker, the length in code
    // units, the units. `codePoints` hands each code point to the function it is given; false,
    // with nothing written, when they do not make `units` code units.
    template <class CodePoints>
    bool WriteUtf16String(size_t units, CodePoints codePoints);
    // Most texts are shorter than 255 and take one byte of length.
    uint32_t ReadLengthPrefix(bool& utf16)
    {
        if (m_pos < m_size && m_data[m_pos] < 0xFF)
            return m_data[m_pos++];
        return ReadLongLengthPrefix(utf16);
    }
    uint32_t ReadLongLengthPrefix(bool& utf16);
    // A text that is not short ASCII.
    void ReadOtherString(CText& out);
    void ReleasePassed();

    // Bytes a storing archive gathers before it hands them to its sink.
    static constexpr size_t kSinkBlock = 1 << 20;

    struct FreeBlock
    {
        void operator()(uint8_t* block) const;
    };

    Mode m_mode;
    std::vector<uint8_t> m_buffer; // loading: the owned input
    std::unique_ptr<uint8_t, FreeBlock> m_out; // storing: the bytes not handed on yet
    size_t m_outSize = 0;
    size_t m_outCapacity = 0;
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
    Sink m_sink;            // storing: where full blocks go, when set
    size_t m_flushed = 0;   // storing: bytes handed to the sink so far
    std::wstring m_scratch; // loading: the characters of the text being decoded
    std::string m_utf8Scratch; // loading: the UTF-8 of a stored text being decoded
    CFileBytes* m_file = nullptr; // loading: the file the bytes are mapped from, when set
    size_t m_releaseAt = 0;       // loading: the position of the next release of pages
    mutable ReadFailure m_lastFailure = ReadFailure::None;
    mutable size_t m_lastFailureAt = 0;
};

} // namespace vr
