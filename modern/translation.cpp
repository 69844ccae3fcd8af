// The lookup of a text in a compiled catalog: a GNU .mo file, whose originals table msgfmt writes sorted
// byte by byte, searched by halves. A text with a context is held as its context, the byte 4 and the text.
#include "modern/translation.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "modern/catalog_bytes.h"

namespace modern {

namespace {

// The magic word as read in the machine's own byte order: kMagic means the catalog's words can be
// used as they are, kSwappedMagic that each must have its bytes reversed.
constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kSwappedMagic = 0xde120495;
constexpr char kContextEnd = '\x04';

// A catalog's tables as offsets into its bytes; checked once, so that a lookup trusts them.
class Catalog {
public:
    explicit Catalog(std::span<const uint8_t> bytes) : bytes_(bytes) {
        // The header fields take 28 bytes. Each early return leaves count_ at 0, so a refused
        // catalog has size 0 and Find gives null without reading a table.
        if (bytes.size() < 28) return;
        const uint32_t magic = Word(0);
        if (magic != kMagic && magic != kSwappedMagic) return;
        // Set before any further Word call, since Word swaps by it.
        swapped_ = magic == kSwappedMagic;
        const uint32_t count = Word(8);
        originals_ = Word(12);
        translations_ = Word(16);
        // Each text needs an 8-byte entry in both tables, 16 bytes in all, which bounds count
        // before the loop below trusts it.
        if (count > bytes.size() / 16 || !TableFits(originals_, count) || !TableFits(translations_, count))
            return;
        for (uint32_t i = 0; i < count; ++i) {
            if (!StringFits(originals_, i) || !StringFits(translations_, i)) return;
        }
        // Set last, once every string is checked: Find, Original and Translation do no bounds
        // checks of their own.
        count_ = count;
    }

    int32_t Size() const { return static_cast<int32_t>(count_); }
    std::string_view Original(uint32_t i) const { return String(originals_, i); }
    std::string_view Translation(uint32_t i) const { return String(translations_, i); }

    // The translation of the key context\4id, or null.
    const char* Find(const char* context, const char* id) const {
        // The key, if present, lies in [low, high). This holds only while the originals are sorted
        // in the order Compare uses.
        uint32_t low = 0;
        uint32_t high = count_;
        while (low < high) {
            const uint32_t mid = low + (high - low) / 2;
            const int order = Compare(context, id, Original(mid));
            if (order == 0) {
                const std::string_view found = Translation(mid);
                // An empty translation counts as none, so the caller shows the original text. The
                // data can serve as a C string because StringFits saw its NUL.
                return found.empty() ? nullptr : found.data();
            }
            if (order < 0) {
                high = mid;
            } else {
                low = mid + 1;
            }
        }
        return nullptr;
    }

private:
    uint32_t Word(size_t at) const {
        uint32_t value = 0;
        // Copied rather than cast, as a table may start at an unaligned offset.
        std::memcpy(&value, bytes_.data() + at, 4);
        return swapped_ ? __builtin_bswap32(value) : value;
    }
    bool TableFits(uint32_t offset, uint32_t count) const {
        // Dividing what is left avoids an overflow in 8 * count: with 100 bytes and offset 28, 72
        // / 8 leaves room for 9 entries.
        return offset <= bytes_.size() && (bytes_.size() - offset) / 8 >= count;
    }
    // A string's length and offset, with the NUL msgfmt writes after it inside the bytes.
    bool StringFits(uint32_t table, uint32_t i) const {
        const uint32_t length = Word(table + 8 * i);
        const uint32_t offset = Word(table + 8 * i + 4);
        // The strict comparison keeps a byte for the NUL: in 100 bytes, offset 90 allows length 9
        // (NUL at 99) but not 10.
        return offset < bytes_.size() && bytes_.size() - offset > length && bytes_[offset + length] == 0;
    }
    std::string_view String(uint32_t table, uint32_t i) const {
        return {reinterpret_cast<const char*>(bytes_.data()) + Word(table + 8 * i + 4), Word(table + 8 * i)};
    }
    // The key context\4id against a stored key, byte by byte as unsigned chars.
    static int Compare(const char* context, const char* id, std::string_view stored) {
        // The position in stored carries over from one step to the next, so context, separator and
        // id compare as one joined key without building it.
        size_t at = 0;
        const auto step = [&](std::string_view part) {
            for (const char c : part) {
                if (at == stored.size()) return 1;
                const auto a = static_cast<unsigned char>(c);
                const auto b = static_cast<unsigned char>(stored[at++]);
                if (a != b) return a < b ? -1 : 1;
            }
            return 0;
        };
        if (context != nullptr) {
            const char end[] = {kContextEnd, '\0'};
            if (const int order = step(context); order != 0) return order;
            if (const int order = step(end); order != 0) return order;
        }
        if (const int order = step(id); order != 0) return order;
        // A stored key with bytes left over sorts after: "on" against "one" gives -1.
        return at == stored.size() ? 0 : -1;
    }

    std::span<const uint8_t> bytes_;
    bool swapped_ = false;
    uint32_t count_ = 0;
    uint32_t originals_ = 0;
    uint32_t translations_ = 0;
};

const Catalog& CatalogOf(Language language) {
    // Built and checked at the first call, then kept. The rows must stand in the order of
    // Language's values, which index them.
    static const Catalog catalogs[kLanguageCount] = {
        Catalog(CatalogBytes(Language::English)), Catalog(CatalogBytes(Language::Japanese)),
        Catalog(CatalogBytes(Language::German)),  Catalog(CatalogBytes(Language::French)),
        Catalog(CatalogBytes(Language::Spanish)),
    };
    return catalogs[static_cast<size_t>(language)];
}

}  // namespace

const char* TranslateInto(Language language, const char* context, const char* id) {
    if (id == nullptr || *id == '\0') return id;  // the empty text is the catalog's header
    const char* found = CatalogOf(language).Find(context, id);
    // The fallback is the caller's own pointer, so the result may live only as long as id does.
    return found != nullptr ? found : id;
}

const char* Tr(const char* id) {
    return TranslateInto(CurrentLanguage(), nullptr, id);
}

const char* TrC(const char* context, const char* id) {
    return TranslateInto(CurrentLanguage(), context, id);
}

const char* Tr(const Message& message) {
    return TranslateInto(CurrentLanguage(), message.context, message.id);
}

std::string Formatted(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // The measuring pass uses up its argument list, so the writing pass needs a copy.
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    // An empty result or a format error (negative length) gives an empty string.
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

const char* LookUpInCatalog(std::span<const uint8_t> bytes, const char* context, const char* id) {
    // The Catalog is temporary, but the result points into bytes, which must outlive it.
    return Catalog(bytes).Find(context, id);
}

int32_t CatalogSize(Language language) {
    return CatalogOf(language).Size();
}

CatalogEntry CatalogEntryAt(Language language, int32_t index) {
    const Catalog& catalog = CatalogOf(language);
    // index must be from 0 to CatalogSize(language) - 1. The views returned point into the
    // catalog's bytes.
    const std::string_view key = catalog.Original(static_cast<uint32_t>(index));
    const std::string_view translation = catalog.Translation(static_cast<uint32_t>(index));
    const size_t end = key.find(kContextEnd);
    if (end == std::string_view::npos) return {{}, key, translation};
    return {key.substr(0, end), key.substr(end + 1), translation};
}

}  // namespace modern
