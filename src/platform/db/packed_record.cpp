#include "platform/db/packed_record.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace db {
namespace {

using namespace packed_detail;

std::size_t wordsFor(std::size_t fields, std::size_t filled, std::size_t textBytes) {
  const std::size_t bitmap = (fields + 63) / 64;
  const std::size_t tail = filled + textBytes;  // kind bytes and texts
  return kHeaderWords + bitmap + (bitmap + 1) / 2 + filled + (tail + 7) / 8;
}

// The words of a record about to be built. The bitmap and the ranks are set
// bit by bit and the last word may end in padding, so those start at zero;
// the payloads, kinds and texts are all written over, and zeroing them too
// was a pass over every record a post builds.
// The header's count of the words a storage holds: 0 when the record takes
// them all.
std::uint64_t storageBits(std::size_t storage, std::size_t taken) {
  return storage > taken ? static_cast<std::uint64_t>(storage) << 32 : 0;
}

// `room` words of storage when that is more than the record takes.
std::unique_ptr<std::uint64_t[]> wordsToFill(std::size_t fields, std::size_t filled, std::size_t textBytes,
                                             std::size_t room = 0) {
  const std::size_t total = wordsFor(fields, filled, textBytes);
  const std::size_t storage = room > total && room <= UINT32_MAX ? room : total;
  auto words = std::make_unique_for_overwrite<std::uint64_t[]>(storage);
  const std::size_t bitmap = (fields + 63) / 64;
  std::memset(words.get(), 0, (kHeaderWords + bitmap + (bitmap + 1) / 2) * sizeof(std::uint64_t));
  words[total - 1] = 0;
  words[1] = storageBits(storage, total);
  return words;
}

// A number or an integer into its slot. A text is left to the caller, since
// where its bytes go depends on whether the record is built or changed in place.
bool putScalar(const ValueView& v, unsigned char& kind, std::uint64_t& pay) {
  switch (v.kind) {
    case ValueView::Kind::Integer:
      kind = kInteger;
      pay = static_cast<std::uint64_t>(v.integer);
      return true;
    case ValueView::Kind::Number:
      kind = kNumber;
      pay = std::bit_cast<std::uint64_t>(v.number);
      return true;
    default:
      return false;
  }
}

// The count of filled fields before each bitmap word, two to a word.
void fillRanks(const std::uint64_t* bitmap, std::uint64_t* ranks, std::size_t bitmapWords) {
  std::uint64_t before = 0;
  for (std::size_t w = 0; w < bitmapWords; ++w) {
    ranks[w / 2] |= before << (32 * (w % 2));
    before += bitsSet(bitmap[w]);
  }
}

}  // namespace

PackedRecord::PackedRecord(const Record& record) {
  const std::size_t n = record.size();
  if (n > UINT32_MAX) throw std::length_error("record too wide");
  std::size_t filled = 0, textBytes = 0;
  for (const Value& v : record) {
    if (v.isEmpty()) continue;
    ++filled;
    if (v.isText()) textBytes += v.asTextRaw().size();
  }
  if (textBytes > UINT32_MAX) throw std::length_error("record too large");
  data_ = wordsToFill(n, filled, textBytes);
  data_[0] = static_cast<std::uint64_t>(n) | (static_cast<std::uint64_t>(filled) << 32);
  data_[1] |= textBytes;
  std::uint64_t* bitmap = data_.get() + kHeaderWords;
  const std::size_t bitmapWords = (n + 63) / 64;
  std::uint64_t* ranks = bitmap + bitmapWords;
  std::uint64_t* pay = bitmap + bitmapWords + (bitmapWords + 1) / 2;
  auto* kind = reinterpret_cast<unsigned char*>(pay + filled);
  char* text = reinterpret_cast<char*>(kind + filled);
  std::size_t rank = 0, textAt = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Value& v = record[i];
    if (v.isEmpty()) continue;
    bitmap[i / 64] |= std::uint64_t{1} << (i % 64);
    if (v.isInteger()) {
      kind[rank] = kInteger;
      pay[rank] = static_cast<std::uint64_t>(v.asIntegerRaw());
    } else if (v.isNumber()) {
      kind[rank] = kNumber;
      pay[rank] = std::bit_cast<std::uint64_t>(v.asNumberRaw());
    } else {
      const std::string& s = v.asTextRaw();
      kind[rank] = kText;
      pay[rank] = static_cast<std::uint64_t>(textAt) | (static_cast<std::uint64_t>(s.size()) << 32);
      if (!s.empty()) std::memcpy(text + textAt, s.data(), s.size());
      textAt += s.size();
    }
    ++rank;
  }
  fillRanks(bitmap, ranks, bitmapWords);
}

void PackedRecordBuilder::begin(std::size_t fields) {
  if (fields > UINT32_MAX) throw std::length_error("record too wide");
  width_ = fields;
  fields_.clear();
  kinds_.clear();
  pays_.clear();
  texts_.clear();
}

void PackedRecordBuilder::endText(std::size_t field) {
  const std::size_t length = texts_.size() - textStart_;
  if (length == 0) return;
  add(field, kText, static_cast<std::uint64_t>(textStart_) | (static_cast<std::uint64_t>(length) << 32));
}

void PackedRecordBuilder::value(std::size_t field, const ValueView& v) {
  switch (v.kind) {
    case ValueView::Kind::Integer: integer(field, v.integer); return;
    case ValueView::Kind::Number: number(field, v.number); return;
    case ValueView::Kind::Text: beginText().append(v.text); endText(field); return;
    default: return;
  }
}

// The same layout the record built from Values has, so that both read and
// compare alike.
PackedRecord PackedRecordBuilder::finish() const {
  const std::size_t n = width_;
  const std::size_t filled = fields_.size();
  if (texts_.size() > UINT32_MAX) throw std::length_error("record too large");
  PackedRecord out;
  out.data_ = wordsToFill(n, filled, texts_.size());
  out.data_[0] = static_cast<std::uint64_t>(n) | (static_cast<std::uint64_t>(filled) << 32);
  out.data_[1] |= texts_.size();
  std::uint64_t* bitmap = out.data_.get() + kHeaderWords;
  const std::size_t bitmapWords = (n + 63) / 64;
  std::uint64_t* ranks = bitmap + bitmapWords;
  std::uint64_t* pay = ranks + (bitmapWords + 1) / 2;
  auto* kind = reinterpret_cast<unsigned char*>(pay + filled);
  char* text = reinterpret_cast<char*>(kind + filled);
  for (const std::uint32_t f : fields_) bitmap[f / 64] |= std::uint64_t{1} << (f % 64);
  if (filled) {
    std::memcpy(pay, pays_.data(), filled * sizeof(std::uint64_t));
    std::memcpy(kind, kinds_.data(), filled);
  }
  if (!texts_.empty()) std::memcpy(text, texts_.data(), texts_.size());
  fillRanks(bitmap, ranks, bitmapWords);
  return out;
}

PackedRecord PackedRecord::blank(std::size_t fields) {
  if (fields > UINT32_MAX) throw std::length_error("record too wide");
  PackedRecord out;
  out.data_ = std::make_unique<std::uint64_t[]>(wordsFor(fields, 0, 0));  // zeroed
  out.data_[0] = static_cast<std::uint64_t>(fields);
  return out;
}

PackedRecord::EditSize PackedRecord::sizeOfEdit(const PackedRecord& base, const FieldChanges& changes) {
  const std::size_t n = base.size();
  EditSize out{base.filled(), base.textBytes()};
  for (const auto& [i, v] : changes) {
    if (i >= n) throw std::out_of_range("no such field");
    const ValueView was = base.view(i);
    if (!was.isEmpty()) {
      --out.filled;
      out.textBytes -= was.text.size();
    }
    if (!v.isEmpty()) {
      ++out.filled;
      out.textBytes += v.text.size();
    }
  }
  if (out.textBytes > UINT32_MAX) throw std::length_error("record too large");
  return out;
}

PackedRecord PackedRecord::edited(const PackedRecord& base, const FieldChanges& changes) {
  return laidOut(base, changes, sizeOfEdit(base, changes), 0);
}

PackedRecord PackedRecord::laidOut(const PackedRecord& base, const FieldChanges& changes, const EditSize& s,
                                   std::size_t room) {
  PackedRecord out;
  out.data_ = wordsToFill(base.size(), s.filled, s.textBytes, room);
  writeEdited(base, changes, s, out.data_.get());
  return out;
}

void PackedRecord::writeEdited(const PackedRecord& base, const FieldChanges& changes, const EditSize& s,
                               std::uint64_t* words) {
  const std::size_t n = base.size();
  const std::size_t filled = s.filled;
  words[0] = static_cast<std::uint64_t>(n) | (static_cast<std::uint64_t>(filled) << 32);
  words[1] = (words[1] & 0xFFFFFFFF00000000u) | s.textBytes;
  const std::size_t bitmapWords = (n + 63) / 64;
  std::uint64_t* bitmap = words + kHeaderWords;
  std::uint64_t* ranks = bitmap + bitmapWords;
  std::uint64_t* pay = ranks + (bitmapWords + 1) / 2;
  auto* kind = reinterpret_cast<unsigned char*>(pay + filled);
  char* text = reinterpret_cast<char*>(kind + filled);
  if (n == 0) return;
  const std::uint64_t* baseBitmap = base.data_.get() + kHeaderWords;
  const std::uint64_t* basePay = base.payload();
  const unsigned char* baseKind = base.kinds();
  const char* baseText = base.texts();
  for (std::size_t w = 0; w < bitmapWords; ++w) bitmap[w] = baseBitmap[w];
  // The base's values between two changes keep their order: their payloads,
  // kinds and texts are copied a run at a time, only the texts' offsets
  // move by what the changes before them added or took away.
  std::size_t rank = 0, baseRank = 0, textAt = 0, baseTextAt = 0;
  auto copyRun = [&](std::size_t to) {
    const std::size_t count = to - baseRank;
    if (count == 0) return;
    std::memcpy(pay + rank, basePay + baseRank, count * sizeof(std::uint64_t));
    std::memcpy(kind + rank, baseKind + baseRank, count);
    std::size_t runText = 0;
    const auto shift = static_cast<std::uint32_t>(textAt - baseTextAt);
    if (shift == 0) {
      // The texts keep their offsets: their bytes end where the run's last
      // text ends.
      std::size_t last = count;
      while (last > 0 && baseKind[baseRank + last - 1] != kText) --last;
      if (last > 0) {
        const std::uint64_t p = basePay[baseRank + last - 1];
        runText = static_cast<std::uint32_t>(p) + static_cast<std::size_t>(p >> 32) - baseTextAt;
      }
    } else {
      // Without a branch: texts and numbers alternate with no pattern a
      // processor could predict, and a run is most of a record.
      for (std::size_t k = 0; k < count; ++k) {
        const std::uint64_t isText = kind[rank + k] == kText ? ~std::uint64_t{0} : 0;
        std::uint64_t& p = pay[rank + k];
        runText += static_cast<std::size_t>((p >> 32) & isText);
        p = (p & 0xFFFFFFFF00000000u) |
            static_cast<std::uint32_t>(static_cast<std::uint32_t>(p) + (shift & static_cast<std::uint32_t>(isText)));
      }
    }
    if (runText) std::memcpy(text + textAt, baseText + baseTextAt, runText);
    rank += count;
    baseRank = to;
    textAt += runText;
    baseTextAt += runText;
  };
  for (const auto& [i, v] : changes) {
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    const std::uint64_t word = baseBitmap[i / 64];
    copyRun(base.rankBefore(i / 64) + bitsSet(word & (bit - 1)));
    if (word & bit) {  // the base's value gives way
      if (baseKind[baseRank] == kText) baseTextAt += static_cast<std::size_t>(basePay[baseRank] >> 32);
      ++baseRank;
    }
    if (v.isEmpty()) {
      bitmap[i / 64] &= ~bit;
      continue;
    }
    bitmap[i / 64] |= bit;
    if (!putScalar(v, kind[rank], pay[rank])) {
      kind[rank] = kText;
      pay[rank] = static_cast<std::uint64_t>(textAt) | (static_cast<std::uint64_t>(v.text.size()) << 32);
      if (!v.text.empty()) std::memcpy(text + textAt, v.text.data(), v.text.size());
      textAt += v.text.size();
    }
    ++rank;
  }
  copyRun(base.filled());
  fillRanks(bitmap, ranks, bitmapWords);
}

std::size_t PackedRecord::words() const {
  if (!data_) return 0;
  return wordsFor(size(), filled(), textBytes());
}

std::size_t PackedRecord::storageWords() const {
  if (!data_) return 0;
  const std::size_t held = static_cast<std::size_t>(data_[1] >> 32);
  return held ? held : words();
}

PackedRecord::PackedRecord(const PackedRecord& other) {
  if (!other.data_) return;
  const std::size_t n = other.words();
  data_ = std::make_unique_for_overwrite<std::uint64_t[]>(n);
  std::memcpy(data_.get(), other.data_.get(), n * sizeof(std::uint64_t));
  data_[1] = other.textBytes();  // a copy holds exactly its values
}

PackedRecord& PackedRecord::operator=(const PackedRecord& other) {
  if (this != &other) *this = PackedRecord(other);
  return *this;
}

bool PackedRecord::holds(const Record& values) const {
  if (values.size() != size()) return false;
  const std::uint64_t* bitmap = data_ ? data_.get() + kHeaderWords : nullptr;
  std::size_t rank = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const bool filled = bitmap[i / 64] & (std::uint64_t{1} << (i % 64));
    if (!filled) {
      if (!values[i].isEmpty()) return false;
    } else if (!(viewAt(rank++) == values[i].view())) {
      return false;
    }
  }
  return true;
}

bool PackedRecord::operator==(const PackedRecord& other) const {
  if (data_ == other.data_) return true;
  if (size() != other.size()) return false;
  if (!data_ || !other.data_) return false;
  const std::size_t n = words();
  return n == other.words() && data_[0] == other.data_[0] && textBytes() == other.textBytes() &&
         std::memcmp(data_.get() + kHeaderWords, other.data_.get() + kHeaderWords,
                     (n - kHeaderWords) * sizeof(std::uint64_t)) == 0;
}

void PackedRecord::appendWords(std::vector<std::uint64_t>& out) const {
  if (!data_) return;
  const std::size_t at = out.size();
  out.insert(out.end(), data_.get(), data_.get() + words());
  out[at + 1] = textBytes();  // the words hold exactly its values
}

bool PackedRecord::holdsWords(const std::uint64_t* words, std::size_t count) const {
  if (!data_) return count == 0;
  const std::size_t n = this->words();
  return count == n && data_[0] == words[0] && textBytes() == words[1] &&
         std::memcmp(data_.get() + kHeaderWords, words + kHeaderWords, (n - kHeaderWords) * sizeof(std::uint64_t)) == 0;
}

void PackedRecord::assignReusing(const PackedRecord& other, std::size_t& capacity) {
  if (this == &other) return;
  if (!other.data_) {
    data_.reset();
    capacity = 0;
    return;
  }
  const std::size_t n = other.words();
  if (!data_ || capacity < n) {
    data_ = std::make_unique_for_overwrite<std::uint64_t[]>(n);
    capacity = n;
  }
  std::memcpy(data_.get(), other.data_.get(), n * sizeof(std::uint64_t));
  data_[1] = other.textBytes();  // the buffer's room is the caller's to know
}

void changesBetween(const PackedRecord& before, const PackedRecord& after, PackedRecord::FieldChanges& out) {
  out.clear();
  const std::size_t n = std::max(before.size(), after.size());
  for (std::size_t i = 0; i < n; ++i) {
    const ValueView now = after.view(i);
    if (!(before.view(i) == now)) out.emplace_back(i, now);
  }
}

bool PackedRecord::assignInPlace(const FieldChanges& changes) {
  for (const auto& [i, v] : changes) {
    if (i >= size()) return false;
    const ValueView was = view(i);
    if (was.isEmpty() != v.isEmpty() || was.isText() != v.isText() || was.text.size() != v.text.size()) return false;
  }
  const std::uint64_t* bitmap = data_ ? data_.get() + kHeaderWords : nullptr;
  auto* pay = const_cast<std::uint64_t*>(payload());
  auto* kind = const_cast<unsigned char*>(kinds());
  char* text = const_cast<char*>(texts());
  for (const auto& [i, v] : changes) {
    if (v.isEmpty()) continue;
    const std::uint64_t word = bitmap[i / 64];
    const std::size_t rank = rankBefore(i / 64) + bitsSet(word & ((std::uint64_t{1} << (i % 64)) - 1));
    // A text keeps its length and so its place: only its bytes change.
    if (!putScalar(v, kind[rank], pay[rank]) && !v.text.empty())
      std::memmove(text + static_cast<std::uint32_t>(pay[rank]), v.text.data(), v.text.size());
  }
  return true;
}

void PackedRecord::apply(const FieldChanges& changes, std::size_t room) {
  if (assignInPlace(changes)) return;
  const EditSize s = sizeOfEdit(*this, changes);
  const std::size_t need = wordsFor(size(), s.filled, s.textBytes);
  const std::size_t storage = storageWords();
  if (!data_ || need > storage) {
    *this = laidOut(*this, changes, s, std::min(room, 2 * need));
    return;
  }
  // The record keeps its storage: the new layout is built aside from the
  // record as it is, then copied over it. Its storage may then hold more
  // than it takes; it is given back whole when the record goes.
  thread_local std::vector<std::uint64_t> scratch;
  scratch.assign(need, 0);
  writeEdited(*this, changes, s, scratch.data());
  std::memcpy(data_.get(), scratch.data(), need * sizeof(std::uint64_t));
  data_[1] = storageBits(storage, need) | s.textBytes;
}

Record PackedRecord::unpack() const {
  Record out(size());
  const std::uint64_t* bitmap = data_ ? data_.get() + kHeaderWords : nullptr;
  std::size_t rank = 0;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (bitmap[i / 64] & (std::uint64_t{1} << (i % 64))) out[i] = Value::of(viewAt(rank++));
  return out;
}

}  // namespace db
