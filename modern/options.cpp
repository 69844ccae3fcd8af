// The options screen's lines, keys and layout.
#include "modern/options.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "modern/glyph_font.h"
#include "modern/key_names.h"
#include "modern/translation.h"
#include "platform/dik_codes.h"

namespace modern {

namespace {

// The shown numbers' value reads "7 of 10": each shown number runs to 10.
constexpr bool ShownNumbersRunToTen() {
    for (const SettingRow& row : kSettingRows)
        if (row.line >= 0 && row.kind == SettingKind::Whole && row.highest != 10) return false;
    return true;
}
static_assert(ShownNumbersRunToTen(), "a shown number's value is told as one of ten");

// The setting of a line; null for today's game's, the help's and the way back's.
const SettingRow* RowOfLine(int32_t line) {
    return line >= 0 && line < kSettingLineCount ? &RowOf(kRowsByLine[static_cast<size_t>(line)]) : nullptr;
}

Message LabelOfLine(int32_t line) {
    if (const SettingRow* row = RowOfLine(line)) return row->label;
    // TRANSLATORS: the options line that tells how today's game (the same game for everyone on a day) starts.
    if (line == kDailyLine) return Mark("Today's game");
    return line == kHelpLine ? Mark("Help (F1)") : Mark("Back to the game");
}

// The game key's own key and the keys bound to it: "Left + A J".
std::string KeyValue(const Settings& settings, GameKey key) {
    std::string text = kGameKeyNames[static_cast<size_t>(key)];
    const ExtraKeys& extra = settings.extraKeys[static_cast<size_t>(key)];
    for (uint8_t i = 0; i < extra.count; ++i) {
        const char* name = KeyNameFromCode(extra.codes[i]);
        if (name == nullptr) continue;
        text += i == 0 ? " + " : " ";
        text += name;
    }
    return text;
}

std::string Value(const Settings& settings, int32_t line) {
    const SettingRow* row = RowOfLine(line);
    if (row == nullptr) return "";
    Settings& readable = const_cast<Settings&>(settings);  // the accessors only read here
    switch (row->kind) {
        case SettingKind::Whole: {
            // TRANSLATORS: the volume's value on the options screen, %d its level from 0 to 10.
            const char* format = Tr("%d of 10");
            char text[64];
            std::snprintf(text, sizeof text, format, row->whole(readable));
            return text;
        }
        case SettingKind::Switch:
            // TRANSLATORS: the value of an option that is switched on or off.
            return row->onOff(readable) ? TrC("switch", "on") : TrC("switch", "off");
        case SettingKind::Keys:
            return KeyValue(settings, row->gameKey);
        case SettingKind::Language: {
            const std::optional<Language>& language = row->language(readable);
            if (language) return LanguageName(*language);
            // TRANSLATORS: the language line's value when the game follows the system's; %s is that language.
            const char* format = Tr("system's (%s)");
            char text[96];
            std::snprintf(text, sizeof text, format, LanguageName(SystemLanguage()));
            return text;
        }
    }
    return "";
}

bool IsUp(uint8_t code) {
    return code == DIK_UP || code == DIK_NUMPAD8;
}
bool IsDown(uint8_t code) {
    return code == DIK_DOWN || code == DIK_NUMPAD2;
}
bool IsLeft(uint8_t code) {
    return code == DIK_LEFT || code == DIK_NUMPAD4;
}
bool IsRight(uint8_t code) {
    return code == DIK_RIGHT || code == DIK_NUMPAD6;
}
bool IsChoose(uint8_t code) {
    return code == DIK_RETURN || code == DIK_NUMPADENTER || code == DIK_SPACE;
}

OptionsOutcome Bind(OptionsScreen& screen, Settings& settings, const SettingRow& row, uint8_t code) {
    screen.waitingForKey = false;
    if (code == DIK_ESCAPE) return OptionsOutcome::Stay;  // waiting given up
    std::string refused = ExtraKeyRefusal(settings.extraKeys, row.gameKey, code);
    if (!refused.empty()) {
        screen.note = std::move(refused);
        return OptionsOutcome::Stay;
    }
    // The key bound replaces the keys bound before: one key per game key from the options.
    ExtraKeys& extra = row.keys(settings);
    extra = ExtraKeys{};
    extra.codes[0] = code;
    extra.count = 1;
    return OptionsOutcome::Changed;
}

}  // namespace

OptionsOutcome OptionsKey(OptionsScreen& screen, Settings& settings, uint8_t code) {
    const SettingRow* row = RowOfLine(screen.selected);
    if (screen.waitingForKey && row != nullptr) return Bind(screen, settings, *row, code);
    screen.waitingForKey = false;
    screen.note.clear();
    if (IsUp(code) || IsDown(code)) {
        const int32_t step = IsUp(code) ? kOptionLineCount - 1 : 1;
        screen.selected = (screen.selected + step) % kOptionLineCount;
        return OptionsOutcome::Stay;
    }
    if (code == DIK_ESCAPE || code == DIK_F2) return OptionsOutcome::Close;
    if (code == DIK_F1) return OptionsOutcome::OpenHelp;
    if (row == nullptr) {
        if (screen.selected == kDailyLine)
            return IsChoose(code) || IsLeft(code) || IsRight(code) ? OptionsOutcome::Stay
                                                                   : OptionsOutcome::NotMine;
        if (IsChoose(code))
            return screen.selected == kHelpLine ? OptionsOutcome::OpenHelp : OptionsOutcome::Close;
        return IsLeft(code) || IsRight(code) ? OptionsOutcome::Stay : OptionsOutcome::NotMine;
    }
    switch (row->kind) {
        case SettingKind::Whole: {
            if (IsChoose(code)) return OptionsOutcome::Close;
            if (!IsLeft(code) && !IsRight(code)) return OptionsOutcome::NotMine;
            int32_t& value = row->whole(settings);
            const int32_t wanted = value + (IsLeft(code) ? -1 : 1);
            if (wanted < row->lowest || wanted > row->highest) return OptionsOutcome::Stay;
            value = wanted;
            if (row->unmutes) settings.volume.muted = false;  // as the volume keys do: the level is heard
            return OptionsOutcome::Changed;
        }
        case SettingKind::Switch: {
            if (!IsLeft(code) && !IsRight(code) && !IsChoose(code)) return OptionsOutcome::NotMine;
            bool& on = row->onOff(settings);
            const bool wanted = IsLeft(code) ? false : (IsRight(code) ? true : !on);
            if (wanted == on) return OptionsOutcome::Stay;
            on = wanted;
            return OptionsOutcome::Changed;
        }
        case SettingKind::Keys: {
            if (IsChoose(code)) {
                screen.waitingForKey = true;
                return OptionsOutcome::Stay;
            }
            if (code != DIK_BACK && code != DIK_DELETE) return OptionsOutcome::NotMine;
            ExtraKeys& extra = row->keys(settings);
            if (extra.count == 0) return OptionsOutcome::Stay;
            extra = ExtraKeys{};
            return OptionsOutcome::Changed;
        }
        case SettingKind::Language: {
            if (!IsLeft(code) && !IsRight(code) && !IsChoose(code)) return OptionsOutcome::NotMine;
            // The system's first, then each language: Left goes back, Right or Enter on.
            std::optional<Language>& language = row->language(settings);
            const int32_t now = language ? static_cast<int32_t>(*language) + 1 : 0;
            const int32_t next = (now + (IsLeft(code) ? kLanguageCount : 1)) % (kLanguageCount + 1);
            language = next == 0 ? std::nullopt : std::optional<Language>(static_cast<Language>(next - 1));
            return OptionsOutcome::Changed;
        }
    }
    return OptionsOutcome::Stay;
}

std::string OptionValue(const OptionsScreen& screen, const Settings& settings, int32_t line) {
    if (line == screen.selected && screen.waitingForKey)
        // TRANSLATORS: in place of a key line's value while the game waits for the key to bind.
        return Tr("press a key");
    if (screen.soundUnavailable &&
        (line == OptionLineOf(SettingKey::Volume) || line == OptionLineOf(SettingKey::Mute)))
        // TRANSLATORS: in place of the volume's and mute's values when the game has no sound device.
        return Tr("no sound device");
    if (line == kDailyLine)
        return screen.dailyOffered
                   // TRANSLATORS: the value of the options' "Today's game" line: the key that starts it.
                   ? Tr("D at the title")
                   // TRANSLATORS: the value of the options' "Today's game" line when the clock's date cannot
                   // be used (unread, or outside the years 2000 to 2100).
                   : Tr("not offered: the clock's date cannot be used");
    return Value(settings, line);
}

namespace {

// Lines of text centred across the screen, the last of them at bottom.
void AddCentredLines(Overlay& overlay, std::string_view text, int32_t left, int32_t width, int32_t bottom,
                     Ink ink) {
    constexpr int32_t kMaxLines = 2;  // below the last option line
    std::string_view lines[kMaxLines];
    const int32_t count = std::min(WrapText(text, width, 1, lines), kMaxLines);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t y = bottom - (count - 1 - i) * kLabelHeight;
        AddLabel(overlay, lines[i], left + (width - LabelWidth(lines[i], 1)) / 2, y, 1, ink);
    }
}

// text as it fits room at scale 1: whole, or cut at a character's start and ended with "…" (a long list of
// keys, a long translation).
std::string Fitted(std::string text, int32_t room) {
    if (LabelWidth(text, 1) <= room) return text;
    constexpr std::string_view kCut = "…";
    size_t keep = 0;
    for (size_t at = 0; at < text.size();) {
        size_t next = at;
        NextCodePoint(text, next);
        if (LabelWidth(std::string_view(text).substr(0, next), 1) + LabelWidth(kCut, 1) > room) break;
        keep = at = next;
    }
    text.resize(keep);
    return text + std::string(kCut);
}

}  // namespace

void LayoutOptions(Overlay& overlay, const OptionsScreen& screen, const Settings& settings) {
    constexpr int32_t kLeft = kOptionsLeft;
    constexpr int32_t kTop = kOptionsTop;
    constexpr int32_t kWidth = kOptionsWidth;
    constexpr int32_t kHeight = kOptionsHeight;
    constexpr int32_t kLine = 18;
    constexpr int32_t kFirst = kTop + 50;
    constexpr int32_t kLabelX = kLeft + 28;
    constexpr int32_t kHintRoom = kWidth - 40;
    overlay.dim = true;
    AddRect(overlay, kLeft, kTop, kWidth, kHeight, Ink::Backdrop);
    AddFrame(overlay, kLeft, kTop, kWidth, kHeight, 2, Ink::Accent);
    // TRANSLATORS: the options screen's title.
    const char* title = TrC("title", "OPTIONS");
    AddLabel(overlay, title, kLeft + (kWidth - LabelWidth(title, 2)) / 2, kTop + 12, 2, Ink::Accent);
    // The values in one column after the longest label of the language shown.
    int32_t labelsWidth = 0;
    for (int32_t line = 0; line < kOptionLineCount; ++line)
        labelsWidth = std::max(labelsWidth, LabelWidth(Tr(LabelOfLine(line)), 1));
    const int32_t valueX = kLabelX + labelsWidth + 16;
    // More lines than the panel holds scroll, the chosen one kept in view, with an arrow where more lie.
    constexpr int32_t kShown = 20;
    int32_t first = screen.selected - kShown / 2;
    first = first > kOptionLineCount - kShown ? kOptionLineCount - kShown : first;
    first = first < 0 ? 0 : first;
    if (first > 0)
        AddLabel(overlay, std::string_view(&kArrowUp, 1), kLeft + kWidth - 24, kFirst, 1, Ink::Faint);
    if (first + kShown < kOptionLineCount)
        AddLabel(overlay, std::string_view(&kArrowDown, 1), kLeft + kWidth - 24,
                 kFirst + (kShown - 1) * kLine, 1, Ink::Faint);
    for (int32_t i = first; i < kOptionLineCount && i < first + kShown; ++i) {
        const int32_t y = kFirst + (i - first) * kLine;
        const bool chosen = i == screen.selected;
        const Ink ink = chosen ? Ink::Accent : Ink::Text;
        if (chosen) {
            AddRect(overlay, kLeft + 8, y - 1, kWidth - 16, kLine, Ink::Panel);
            AddLabel(overlay, std::string_view(&kArrowRight, 1), kLeft + 12, y, 1, Ink::Accent);
        }
        AddLabel(overlay, Tr(LabelOfLine(i)), kLabelX, y, 1, ink);
        // Up to the scroll arrows' column, inside the panel.
        AddLabel(overlay, Fitted(OptionValue(screen, settings, i), kLeft + kWidth - 28 - valueX), valueX, y,
                 1, ink);
    }
    const int32_t hintBottom = kTop + kHeight - 24;
    if (!screen.note.empty()) {
        // TRANSLATORS: before the reason a key could not be bound ("one of the game's own keys").
        std::string note = Tr("That key is not bound: ");
        note += screen.note;  // translated already
        AddCentredLines(overlay, note, kLeft + 20, kHintRoom, hintBottom, Ink::Accent);
        return;
    }
    AddCentredLines(
        overlay, Tr("Up/Down: choose   Left/Right or Enter: change   Delete: unbind a key   Esc or F2: back"),
        kLeft + 20, kHintRoom, hintBottom, Ink::Faint);
}

}  // namespace modern
