/*
 * Lets minizip build and read ZIP archives held in std::string buffers instead of disk files. A
 * MemoryFile is stored as the opaque pointer of a zlib_filefunc64_def, and MemOpen returns it as
 * the stream. The read, write, tell and seek callbacks then move one position over either a
 * growable target string or a read-only source string. PackSingleEntry writes one deflated entry
 * into a target. FirstEntrySize and UnpackFirstEntry both go through OpenFirstEntry to reach the
 * first entry of an existing archive. PackSingleEntry and UnpackFirstEntry clear their output when
 * they fail.
 */
#include "CMemoryZip.h"

#include "FileClock.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <cstring>
#include <ctime>

namespace Dravken::Formats {

namespace {

// The "file" that minizip reads or writes: a growable buffer (writing) or a fixed one (reading).
struct MemoryFile {
    // Set for writing; the callbacks then read and write this string, and it grows as needed.
    std::string* target = nullptr;
    // Set for reading; it is only used while target is null.
    const std::string* source = nullptr;
    // After a seek this may lie past the end of target; the next MemWrite then resizes the string
    // to reach it.
    ZPOS64_T position = 0;

    // When both strings are set, the writing buffer counts.
    std::size_t Size() const { return target ? target->size() : source->size(); }
};

// The "memory" name and the mode are ignored. Returning opaque, which MemoryFunctions sets to the
// MemoryFile, makes every other callback receive that MemoryFile as its stream.
voidpf ZCALLBACK MemOpen(voidpf opaque, const void*, int)
{
    return opaque;
}

uLong ZCALLBACK MemRead(voidpf, voidpf stream, void* buf, uLong size)
{
    auto* f = static_cast<MemoryFile*>(stream);
    const std::string& data = f->target ? *f->target : *f->source;
    // A read at or past the end reports 0 bytes, which minizip takes as end of data or a short
    // read.
    if (f->position >= data.size())
        return 0;
    // The read is clamped to the bytes that remain. For example, asking for 100 at position 950 of
    // a 1000-byte buffer copies 50. The min is taken in ZPOS64_T so the difference is not cut down
    // before the comparison.
    uLong n = static_cast<uLong>(std::min<ZPOS64_T>(size, data.size() - f->position));
    std::memcpy(buf, data.data() + f->position, n);
    f->position += n;
    return n;
}

uLong ZCALLBACK MemWrite(voidpf, voidpf stream, const void* buf, uLong size)
{
    auto* f = static_cast<MemoryFile*>(stream);
    // A file opened only for reading reports 0 bytes written, which minizip treats as a failed
    // write.
    if (!f->target)
        return 0;
    std::string& data = *f->target;
    // The buffer grows only when the write ends past its size. For example, position 10 plus 5
    // bytes on an 8-byte buffer resizes it to 15. A write after a backward seek overwrites bytes
    // in place.
    if (data.size() < f->position + size)
        data.resize(f->position + size);
    std::memcpy(data.data() + f->position, buf, size);
    f->position += size;
    return size;
}

ZPOS64_T ZCALLBACK MemTell(voidpf, voidpf stream)
{
    return static_cast<MemoryFile*>(stream)->position;
}

long ZCALLBACK MemSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* f = static_cast<MemoryFile*>(stream);
    ZPOS64_T base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = f->position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = f->Size(); break;
    default: return -1;
    }
    // The offset is always added to the base as an unsigned value. The return value follows
    // minizip's convention: 0 for success, -1 for failure.
    ZPOS64_T next = base + offset;
    // A reading file cannot seek past its end. A writing file may, and the next write fills the
    // gap.
    if (next > f->Size() && !f->target)
        return -1;
    f->position = next;
    return 0;
}

// There is nothing to release, because the buffer outlives the zip handle.
int ZCALLBACK MemClose(voidpf, voidpf)
{
    return 0;
}

int ZCALLBACK MemError(voidpf, voidpf)
{
    return 0;
}

// Only the address of file is stored, so the MemoryFile must outlive every zip or unz handle that
// uses the returned table.
zlib_filefunc64_def MemoryFunctions(MemoryFile& file)
{
    zlib_filefunc64_def def{};
    def.zopen64_file = MemOpen;
    def.zread_file = MemRead;
    def.zwrite_file = MemWrite;
    def.ztell64_file = MemTell;
    def.zseek64_file = MemSeek;
    def.zclose_file = MemClose;
    def.zerror_file = MemError;
    def.opaque = &file;
    return def;
}

zip_fileinfo EntryInfo()
{
    zip_fileinfo info{};
    // The timestamp comes from FileClock::Now, converted to local time.
    std::time_t now = FileClock::Now();
    std::tm local{};
    localtime_r(&now, &local);
    info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    // tm_year counts from 1900, so 1900 is added to store the full year; months stay 0-based.
    info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    return info;
}

} // namespace

bool CMemoryZip::PackSingleEntry(const std::string& entryName, const std::string& bytes,
                                 std::string& archive)
{
    // MemWrite overwrites from position 0 and never shrinks the string, so an old archive must be
    // emptied first.
    archive.clear();
    MemoryFile file;
    file.target = &archive;
    zlib_filefunc64_def functions = MemoryFunctions(file);
    // The "memory" name only reaches MemOpen, which ignores it. APPEND_STATUS_CREATE starts a new
    // archive.
    zipFile zip = zipOpen2_64("memory", APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zip)
        return false;
    zip_fileinfo info = EntryInfo();
    bool ok = zipOpenNewFileInZip64(zip, entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
    // Input is fed in 1 MiB pieces because zipWriteInFileInZip takes an unsigned length. For
    // example, 2.5 MiB goes in as 1, 1 and 0.5 MiB. Empty input skips the loop and stores a
    // zero-length entry.
    const std::size_t piece = 1 << 20;
    for (std::size_t done = 0; ok && done < bytes.size(); done += piece) {
        unsigned n = static_cast<unsigned>(std::min(piece, bytes.size() - done));
        ok = zipWriteInFileInZip(zip, bytes.data() + done, n) == ZIP_OK;
    }
    if (ok)
        ok = zipCloseFileInZip(zip) == ZIP_OK;
    // zipClose runs even after an earlier failure, so the handle is always released.
    if (zipClose(zip, nullptr) != ZIP_OK)
        ok = false;
    if (!ok)
        archive.clear();
    return ok;
}

namespace {

// Opens the archive at its first entry; null when it cannot be read or the entry is encrypted.
unzFile OpenFirstEntry(MemoryFile& file, const std::string& archive, unz_file_info64& info)
{
    // The caller owns the MemoryFile because the returned handle keeps using it after this
    // function returns.
    file.source = &archive;
    zlib_filefunc64_def functions = MemoryFunctions(file);
    unzFile zip = unzOpen2_64("memory", &functions);
    if (!zip)
        return nullptr;
    // Bit 0 of the general-purpose flag marks an encrypted entry. On any failure the handle is
    // closed here, so callers only close handles that succeeded.
    if (unzGoToFirstFile(zip) != UNZ_OK ||
        unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK || (info.flag & 1) != 0) {
        unzClose(zip);
        return nullptr;
    }
    return zip;
}

} // namespace

bool CMemoryZip::FirstEntrySize(const std::string& archive, std::uint64_t& size)
{
    MemoryFile file;
    unz_file_info64 info{};
    unzFile zip = OpenFirstEntry(file, archive, info);
    if (!zip)
        return false;
    // This is the size recorded in the archive's headers; the data is not inflated to confirm it.
    size = info.uncompressed_size;
    unzClose(zip);
    return true;
}

bool CMemoryZip::UnpackFirstEntry(const std::string& archive, std::size_t maxSize,
                                  std::string& bytes)
{
    bytes.clear();
    MemoryFile file;
    unz_file_info64 info{};
    unzFile zip = OpenFirstEntry(file, archive, info);
    if (!zip)
        return false;
    // Entries announcing more than the cap are refused before inflating.
    bool ok = info.uncompressed_size <= maxSize;
    // The announced size is checked first, but the loop below checks again. Inflated data can run
    // past what the header claims.
    if (ok)
        ok = unzOpenCurrentFile(zip) == UNZ_OK;
    if (ok) {
        char buffer[65536];
        for (;;) {
            int n = unzReadCurrentFile(zip, buffer, sizeof buffer);
            // A read error, or a read that would push the total past maxSize, ends the loop as a
            // failure.
            if (n < 0 || bytes.size() + static_cast<std::size_t>(n) > maxSize) {
                ok = false;
                break;
            }
            // unzReadCurrentFile returns 0 once the entry is fully read.
            if (n == 0)
                break;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        // Closing checks the CRC once the whole entry was read.
        if (unzCloseCurrentFile(zip) != UNZ_OK)
            ok = false;
        // The inflated length must match the announced size. For example, an entry announcing 10
        // bytes that yields 8 fails.
        if (bytes.size() != info.uncompressed_size)
            ok = false;
    }
    // The archive handle is closed on every path that opened it.
    unzClose(zip);
    if (!ok)
        bytes.clear();
    return ok;
}

} // namespace Dravken::Formats
