// The options screen's lines, keys and layout.
#include "modern/options.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "modern/glyph_font.h"
#include "modern/key_bindings.h"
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

bool g_leftOut[kOptionLineCount] = {};

// The setting of a line; null for the default keys', today's game's, the help's and the way back's.
const SettingRow* RowOfLine(int32_t line) {
    return line >= 0 && line < kSettingLineCount ? &RowOf(kRowsByLine[static_cast<size_t>(line)]) : nullptr;
}

Message LabelOfLine(int32_t line) {
    if (const SettingRow* row = RowOfLine(line)) return row->label;
    // TRANSLATORS: the options line that binds every game key as the game has it, at one Enter.
    if (line == kDefaultKeysLine) return Mark("Default keys");
    // TRANSLATORS: the options line that tells how today's game (the same game for everyone on a day) starts.
    if (line == kDailyLine) return Mark("Today's game");
    return line == kHelpLine ? Mark("Help (F1)") : Mark("Back to the game");
}

std::string_view NameOf(uint8_t code) {
    const char* name = KeyNameFromCode(code);
    return name != nullptr ? name : "?";
}

std::string_view GameKeyName(GameKey key) {
    return kGameKeyNames[static_cast<size_t>(key)];
}

// The keys of a game key, its own key first: "Left A J"; the chosen one in brackets, "Left [A] J", from the
// chosen one on (after "...") where the whole list would not fit room.
std::string KeyValue(const Settings& settings, GameKey key, int32_t chosen, int32_t room) {
    const BoundKeys keys = KeysOf(settings.extraKeys, key);
    const auto list = [&](int32_t from) {
        std::string text = from > 0 ? "..." : "";
        for (int32_t i = from; i < keys.count; ++i) {
            if (!text.empty()) text += ' ';
            if (i == chosen) text += '[';
            text += NameOf(keys.codes[static_cast<size_t>(i)]);
            if (i == chosen) text += ']';
        }
        return text;
    };
    std::string whole = list(0);
    if (chosen <= 0 || LabelWidth(whole.substr(0, whole.find(']') + 1), 1) <= room) return whole;
    return list(chosen);
}

constexpr int32_t kLabelX = kOptionsLeft + 28;
// The values' column ends at the scroll arrows' column inside the panel.
constexpr int32_t kValueEnd = kOptionsLeft + kOptionsWidth - 28;

// The values stand in one column after the longest label of the language shown.
int32_t ValueColumn() {
    int32_t labelsWidth = 0;
    for (int32_t line = 0; line < kOptionLineCount; ++line)
        if (!OptionLeftOut(line)) labelsWidth = std::max(labelsWidth, LabelWidth(Tr(LabelOfLine(line)), 1));
    return kLabelX + labelsWidth + 16;
}

std::string Value(const Settings& settings, int32_t line, int32_t chosenKey, int32_t room) {
    if (line == kDefaultKeysLine)
        return settings.extraKeys == ExtraKeyTable{}
                   // TRANSLATORS: the default keys' value while every game key is bound as the game has it.
                   ? Tr("in use")
                   // TRANSLATORS: the default keys' value once a key was bound or taken off.
                   : Tr("Enter: bind them again");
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
            return KeyValue(settings, row->gameKey, chosenKey, room);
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

// The chosen key of a key line, kept among its keys.
uint8_t ChosenKey(OptionsScreen& screen, const Settings& settings, GameKey key) {
    const BoundKeys keys = KeysOf(settings.extraKeys, key);
    screen.chosenKey = std::clamp(screen.chosenKey, 0, std::max(keys.count - 1, 0));
    return keys.codes[static_cast<size_t>(screen.chosenKey)];
}

OptionsOutcome Bind(OptionsScreen& screen, Settings& settings, GameKey key, uint8_t code) {
    screen.waitingForKey = false;
    if (code == DIK_ESCAPE) return OptionsOutcome::Stay;  // waiting given up
    const uint8_t mine = ChosenKey(screen, settings, key);
    const BindRefusal why = WhyNotBound(settings.extraKeys, key, code);
    if (why != BindRefusal::None) {
        const std::optional<GameKey> owner = OwnerOf(settings.extraKeys, code);
        screen.note = RefusalWords(why, NameOf(code), GameKeyName(owner.value_or(key)), NameOf(mine));
        if (why == BindRefusal::TakenByOther) screen.swapOffered = code;
        return OptionsOutcome::Stay;
    }
    BindKey(settings.extraKeys, key, code);
    // The key bound is the chosen one now, where it stands among the game key's keys.
    const BoundKeys keys = KeysOf(settings.extraKeys, key);
    for (int32_t i = 0; i < keys.count; ++i)
        if (keys.codes[static_cast<size_t>(i)] == code) screen.chosenKey = i;
    return OptionsOutcome::Changed;
}

// A key pressed on a key line, not waiting for a key to bind.
OptionsOutcome KeyLineKey(OptionsScreen& screen, Settings& settings, GameKey key, uint8_t code) {
    if (IsLeft(code) || IsRight(code)) {
        const int32_t count = KeysOf(settings.extraKeys, key).count;
        screen.chosenKey = std::clamp(screen.chosenKey + (IsLeft(code) ? -1 : 1), 0, std::max(count - 1, 0));
        return OptionsOutcome::Stay;
    }
    if (IsChoose(code)) {
        screen.waitingForKey = true;
        return OptionsOutcome::Stay;
    }
    if (code != DIK_BACK && code != DIK_DELETE) return OptionsOutcome::NotMine;
    if (!UnbindKey(settings.extraKeys, key, ChosenKey(screen, settings, key))) {
        screen.note = LastKeyWords(GameKeyName(key));
        return OptionsOutcome::Stay;
    }
    ChosenKey(screen, settings, key);  // the next key is the chosen one
    return OptionsOutcome::Changed;
}

}  // namespace

OptionsOutcome OptionsKey(OptionsScreen& screen, Settings& settings, uint8_t code) {
    const SettingRow* row = RowOfLine(screen.selected);
    const bool keyLine = row != nullptr && row->kind == SettingKind::Keys;
    if (screen.waitingForKey && keyLine) return Bind(screen, settings, row->gameKey, code);
    screen.waitingForKey = false;
    screen.note.clear();
    const uint8_t swap = std::exchange(screen.swapOffered, 0);
    if (swap != 0 && code == swap && keyLine) {
        // The refused key pressed again: it comes here, and the chosen key goes to the game key that had it.
        const uint8_t mine = ChosenKey(screen, settings, row->gameKey);
        return SwapKeys(settings.extraKeys, row->gameKey, mine, code) ? OptionsOutcome::Changed
                                                                      : OptionsOutcome::Stay;
    }
    if (IsUp(code) || IsDown(code)) {
        const int32_t step = IsUp(code) ? kOptionLineCount - 1 : 1;
        do {
            screen.selected = (screen.selected + step) % kOptionLineCount;
        } while (OptionLeftOut(screen.selected));
        screen.chosenKey = 0;
        return OptionsOutcome::Stay;
    }
    if (code == DIK_ESCAPE || code == DIK_F2) return OptionsOutcome::Close;
    if (code == DIK_F1) return OptionsOutcome::OpenHelp;
    if (screen.selected == kDefaultKeysLine && IsChoose(code)) {
        if (settings.extraKeys == ExtraKeyTable{}) return OptionsOutcome::Stay;
        settings.extraKeys = ExtraKeyTable{};
        return OptionsOutcome::Changed;
    }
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
        case SettingKind::Keys:
            return KeyLineKey(screen, settings, row->gameKey, code);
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
    return Value(settings, line, line == screen.selected ? screen.chosenKey : -1, kValueEnd - ValueColumn());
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
    constexpr int32_t kHintRoom = kWidth - 40;
    overlay.dim = true;
    AddRect(overlay, kLeft, kTop, kWidth, kHeight, Ink::Backdrop);
    AddFrame(overlay, kLeft, kTop, kWidth, kHeight, 2, Ink::Accent);
    // TRANSLATORS: the options screen's title.
    const char* title = TrC("title", "OPTIONS");
    AddLabel(overlay, title, kLeft + (kWidth - LabelWidth(title, 2)) / 2, kTop + 12, 2, Ink::Accent);
    const int32_t valueX = ValueColumn();
    // The lines on the screen (all but those left out), and the chosen one's place among them.
    int32_t lines[kOptionLineCount];
    int32_t lineCount = 0;
    int32_t chosenAt = 0;
    for (int32_t line = 0; line < kOptionLineCount; ++line) {
        if (OptionLeftOut(line)) continue;
        if (line == screen.selected) chosenAt = lineCount;
        lines[lineCount++] = line;
    }
    // More lines than the panel holds scroll, the chosen one kept in view, with an arrow where more lie.
    constexpr int32_t kShown = 20;
    int32_t first = chosenAt - kShown / 2;
    first = first > lineCount - kShown ? lineCount - kShown : first;
    first = first < 0 ? 0 : first;
    if (first > 0)
        AddLabel(overlay, std::string_view(&kArrowUp, 1), kLeft + kWidth - 24, kFirst, 1, Ink::Faint);
    if (first + kShown < lineCount)
        AddLabel(overlay, std::string_view(&kArrowDown, 1), kLeft + kWidth - 24,
                 kFirst + (kShown - 1) * kLine, 1, Ink::Faint);
    for (int32_t at = first; at < lineCount && at < first + kShown; ++at) {
        const int32_t i = lines[at];
        const int32_t y = kFirst + (at - first) * kLine;
        const bool chosen = i == screen.selected;
        const Ink ink = chosen ? Ink::Accent : Ink::Text;
        if (chosen) {
            AddRect(overlay, kLeft + 8, y - 1, kWidth - 16, kLine, Ink::Panel);
            AddLabel(overlay, std::string_view(&kArrowRight, 1), kLeft + 12, y, 1, Ink::Accent);
        }
        AddLabel(overlay, Tr(LabelOfLine(i)), kLabelX, y, 1, ink);
        // Up to the scroll arrows' column, inside the panel.
        AddLabel(overlay, Fitted(OptionValue(screen, settings, i), kValueEnd - valueX), valueX, y, 1, ink);
    }
    const int32_t hintBottom = kTop + kHeight - 24;
    if (!screen.note.empty()) {
        AddCentredLines(overlay, screen.note, kLeft + 20, kHintRoom, hintBottom, Ink::Accent);
        return;
    }
    if (screen.waitingForKey) {
        // TRANSLATORS: the hint while a key line waits for the key to add.
        AddCentredLines(overlay, Tr("Press the key to add   Esc: none"), kLeft + 20, kHintRoom, hintBottom,
                        Ink::Faint);
        return;
    }
    const SettingRow* row = RowOfLine(screen.selected);
    if (row != nullptr && row->kind == SettingKind::Keys) {
        // TRANSLATORS: the hint on a key line, whose keys are listed with the chosen one in brackets.
        AddCentredLines(
            overlay,
            Tr("Left/Right: choose a key   Delete: take it off   Enter: add a key   Esc or F2: back"),
            kLeft + 20, kHintRoom, hintBottom, Ink::Faint);
        return;
    }
    AddCentredLines(
        overlay, Tr("Up/Down: choose   Left/Right or Enter: change   Delete: unbind a key   Esc or F2: back"),
        kLeft + 20, kHintRoom, hintBottom, Ink::Faint);
}

void LeaveOutOption(SettingKey key) {
    const int32_t line = OptionLineOf(key);
    if (line >= 0 && line < kOptionLineCount) g_leftOut[line] = true;
}

void ShowEveryOptionForTest() {
    for (bool& out : g_leftOut)
        out = false;
}

bool OptionLeftOut(int32_t line) {
    return line >= 0 && line < kOptionLineCount && g_leftOut[line];
}

}  // namespace modern
