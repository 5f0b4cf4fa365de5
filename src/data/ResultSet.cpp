#include "data/ResultSet.h"

#include "data/PlainAscii.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace {

// Rows with other than printable ASCII noted per column; beyond that the
// column's widths are measured cell by cell.
constexpr size_t kOtherRowsNoted = 4096;

// memcpy for the short texts most cells are, without the call: two moves
// that may overlap, reading and writing only the cell's own bytes.
inline void copyCell(char* to, const char* from, size_t n)
{
    if (n >= 8 && n <= 16) {
        quint64 a, b;
        std::memcpy(&a, from, 8);
        std::memcpy(&b, from + n - 8, 8);
        std::memcpy(to, &a, 8);
        std::memcpy(to + n - 8, &b, 8);
    } else if (n >= 4 && n < 8) {
        quint32 a, b;
        std::memcpy(&a, from, 4);
        std::memcpy(&b, from + n - 4, 4);
        std::memcpy(to, &a, 4);
        std::memcpy(to + n - 4, &b, 4);
    } else if (n > 16) {
        std::memcpy(to, from, n);
    } else {
        for (size_t i = 0; i < n; ++i)
            to[i] = from[i];
    }
}

} // namespace

// ---------------------------------------------------------------- Block

namespace {

// Blocks from this size on are mapped pages of their own: growing one remaps
// its pages instead of copying them, and a freed one is given back to the
// system (the heap might keep it) unless it is kept as a spare.
constexpr size_t kMappedFrom = size_t(64) << 10;

// The last freed block of each kind (text, cell ends), kept mapped for the
// next result: a reload lets go of the old result just before the new rows
// come, and the new rows then go into pages that are already there instead of
// faulting in fresh ones (which costs about as much as copying the rows).
// Holds no more than the old result held, so the peak stays that of the first
// load; bounded, so that a closed list does not keep much.
constexpr size_t kSpareBlocks = 2;
constexpr size_t kSpareBytes = size_t(64) << 20;

struct SpareBlock {
    void* data = nullptr;
    size_t bytes = 0;
};
std::array<SpareBlock, kSpareBlocks> spares;
std::mutex sparesMutex;

size_t pageRound(size_t bytes)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

size_t spareBytes()
{
    size_t sum = 0;
    for (const SpareBlock& b : spares)
        sum += b.bytes;
    return sum;
}

// A mapped block of at least `bytes` (page-rounded): the spare of its kind,
// grown when needed, or new pages. Its size in *bytes; null when there is no memory.
void* mapBlock(size_t kind, size_t* bytes)
{
    SpareBlock taken;
    {
        const std::lock_guard lock(sparesMutex);
        taken = std::exchange(spares[kind], SpareBlock());
    }
    if (taken.data) {
        if (taken.bytes >= *bytes) {
            *bytes = taken.bytes;
            return taken.data;
        }
        void* q = mremap(taken.data, taken.bytes, *bytes, MREMAP_MAYMOVE);
        if (q != MAP_FAILED)
            return q;
        munmap(taken.data, taken.bytes);
    }
    void* q = mmap(nullptr, *bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return q == MAP_FAILED ? nullptr : q;
}

// Moves a block of `used` bytes (capacity `from`) to one of at least *to
// bytes; *to becomes its capacity.
void* resize(size_t kind, void* p, size_t used, size_t from, size_t* to)
{
    if (*to < kMappedFrom)
        return std::realloc(p, *to);
    *to = pageRound(*to);
    if (p && from >= kMappedFrom) {
        void* q = mremap(p, from, *to, MREMAP_MAYMOVE);
        return q == MAP_FAILED ? nullptr : q;
    }
    void* q = mapBlock(kind, to);
    if (q && p) {
        std::memcpy(q, p, used);
        std::free(p);
    }
    return q;
}

void dispose(size_t kind, void* p, size_t capacity)
{
    if (capacity < kMappedFrom) {
        std::free(p);
        return;
    }
    SpareBlock old{p, capacity};
    {
        const std::lock_guard lock(sparesMutex);
        SpareBlock& slot = spares[kind];
        if (spareBytes() - slot.bytes + capacity <= kSpareBytes)
            old = std::exchange(slot, SpareBlock{p, capacity});
    }
    if (old.data)
        munmap(old.data, old.bytes);
}

// Text blocks and cell-end blocks keep spares of their own.
template <typename T> constexpr size_t kindOf()
{
    return sizeof(T) == 1 ? 0 : 1;
}

} // namespace

template <typename T> ResultSet::Block<T>::Block(const Block& other)
{
    reserve(other.size_);
    if (other.size_)
        std::memcpy(data_, other.data_, other.size_ * sizeof(T));
    size_ = other.size_;
}

template <typename T>
ResultSet::Block<T>::Block(Block&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0))
{
}

template <typename T> ResultSet::Block<T>& ResultSet::Block<T>::operator=(Block other) noexcept
{
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    return *this;
}

template <typename T> ResultSet::Block<T>::~Block()
{
    release();
}

template <typename T> void ResultSet::Block<T>::reserve(size_t n)
{
    if (n <= capacity_)
        return;
    const size_t from = capacity_ * sizeof(T);
    size_t to = n * sizeof(T);
    void* p = resize(kindOf<T>(), data_, size_ * sizeof(T), from, &to);
    if (!p)
        throw std::bad_alloc();
    data_ = static_cast<T*>(p);
    capacity_ = to / sizeof(T);
}

template <typename T> void ResultSet::Block<T>::grow(size_t more)
{
    reserve(std::max({size_ + more, capacity_ * 2, size_t(4096 / sizeof(T))}));
}

template <typename T> void ResultSet::Block<T>::release()
{
    if (data_)
        dispose(kindOf<T>(), data_, capacity_ * sizeof(T));
    data_ = nullptr;
    size_ = capacity_ = 0;
}

// ---------------------------------------------------------------- ResultSet

int ResultSet::columnIndex(const QString& name) const
{
    return index_.value(name.toLower(), -1);
}

QByteArrayView ResultSet::raw(int row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columnCount())
        return {};
    const size_t cell = size_t(row) * size_t(columnCount()) + size_t(column);
    const quint32 begin = cell ? ends_[cell - 1] : 0;
    const quint32 end = ends_[cell];
    return QByteArrayView(arena_.data() + begin, qsizetype(end - begin));
}

QString ResultSet::value(int row, int column) const
{
    const QByteArrayView bytes = raw(row, column);
    return QString::fromUtf8(bytes.data(), bytes.size());
}

QString ResultSet::value(int row, const QString& column) const
{
    return value(row, columnIndex(column));
}

int ResultSet::longestPlainCell(int column) const
{
    if (column < 0 || column >= columnCount())
        return 0;
    return texts_[size_t(column)].longestPlain;
}

const std::vector<int>* ResultSet::otherRows(int column) const
{
    if (column < 0 || column >= columnCount() || !texts_[size_t(column)].othersNoted)
        return nullptr;
    return &texts_[size_t(column)].others;
}

void ResultSet::setColumns(const QStringList& names)
{
    clear();
    columns_ = names;
    for (int i = 0; i < names.size(); ++i) {
        const QString key = names[i].toLower();
        if (!index_.contains(key))
            index_.insert(key, i);
    }
    texts_.resize(size_t(names.size()));
}

void ResultSet::reserveRows(int rows)
{
    ends_.reserve(size_t(rows) * size_t(columnCount()));
}

void ResultSet::noteCell(int column, const char* bytes, size_t n)
{
    ColumnText& t = texts_[size_t(column)];
    if (isPlainAscii(reinterpret_cast<const uchar*>(bytes), qsizetype(n))) {
        t.longestPlain = std::max(t.longestPlain, int(n));
    } else if (t.othersNoted) {
        if (t.others.size() < kOtherRowsNoted) {
            t.others.push_back(rows_);
        } else {
            t.othersNoted = false;
            t.others = {};
        }
    }
}

void ResultSet::appendRow(const char* const* cells, const unsigned long* lengths)
{
    const int n = columnCount();
    size_t total = 0;
    for (int c = 0; c < n; ++c)
        total += cells[c] ? size_t(lengths[c]) : 0;
    char* const row = arena_.extend(total);
    quint32* ends = ends_.extend(size_t(n));
    char* out = row;
    quint32 at = quint32(arena_.size() - total);
    for (int c = 0; c < n; ++c) {
        const size_t len = cells[c] ? size_t(lengths[c]) : 0;
        copyCell(out, cells[c], len);
        out += len;
        at += quint32(len);
        ends[c] = at;
    }
    // Most rows are plain ASCII throughout: one check of the row's bytes.
    if (isPlainAscii(reinterpret_cast<const uchar*>(row), qsizetype(total))) {
        for (int c = 0; c < n; ++c) {
            const int len = cells[c] ? int(lengths[c]) : 0;
            int& longest = texts_[size_t(c)].longestPlain;
            if (len > longest)
                longest = len;
        }
    } else {
        for (int c = 0; c < n; ++c)
            noteCell(c, cells[c], cells[c] ? size_t(lengths[c]) : 0);
    }
    ++rows_;
}

void ResultSet::appendRow(const QStringList& cells)
{
    const int n = columnCount();
    const auto count = static_cast<size_t>(n);
    std::vector<QByteArray> utf8(count);
    std::vector<const char*> data(count);
    std::vector<unsigned long> lengths(count);
    for (int c = 0; c < n; ++c) {
        if (c < cells.size())
            utf8[size_t(c)] = cells[c].toUtf8();
        data[size_t(c)] = utf8[size_t(c)].constData();
        lengths[size_t(c)] = (unsigned long)utf8[size_t(c)].size();
    }
    appendRow(data.data(), lengths.data());
}

void ResultSet::clear()
{
    columns_.clear();
    index_.clear();
    arena_.release();
    ends_.release();
    texts_.clear();
    rows_ = 0;
}

template class ResultSet::Block<char>;
template class ResultSet::Block<quint32>;
