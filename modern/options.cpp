// The options screen's lines, keys and layout.
#include "modern/options.h"

#include <array>
#include <string>
#include <string_view>

#include "modern/key_names.h"
#include "platform/dik_codes.h"

namespace modern {

namespace {

constexpr std::array<const char*, kOptionLineCount> kLabels = {
    "Volume",
    "Mute",
    "Fullscreen",
    "Whole-number scaling",
    "Keys from any window",
    "Pause on focus loss",
    "Assist: landing preview",
    "Assist: ring on the disc",
    "Assist: NEXT label",
    "Assist: GAME OVER",
    "Assist: pace show caption",
    "More sounds",
    "Escape asks first",         // player text
    "Assist: every tap counts",  // player text
    "Assist: drop stops",        // player text
    "Key for Space",
    "Key for Escape",
    "Key for Left",
    "Key for Right",
    "Key for Down",
    "Help (F1)",
    "Back to the game",
};

bool* Switch(Settings& settings, OptionLine line) {
    switch (line) {
        case OptionLine::Mute:
            return &settings.volume.muted;
        case OptionLine::Fullscreen:
            return &settings.window.fullscreen;
        case OptionLine::IntegerScaling:
            return &settings.window.integerScaling;
        case OptionLine::BackgroundKeyboard:
            return &settings.backgroundKeyboard;
        case OptionLine::PauseOnFocusLoss:
            return &settings.pauseOnFocusLoss;
        case OptionLine::LandingPreview:
            return &settings.assists.landingPreview;
        case OptionLine::MarkedDisc:
            return &settings.assists.markedDisc;
        case OptionLine::NextLabel:
            return &settings.assists.nextLabel;
        case OptionLine::GameOverCaption:
            return &settings.assists.gameOverCaption;
        case OptionLine::PaceCaption:
            return &settings.assists.paceCaption;
        case OptionLine::MoreSounds:
            return &settings.moreSounds;
        case OptionLine::EscapeAsksFirst:
            return &settings.escapeAsksFirst;
        case OptionLine::EveryTap:
            return &settings.everyTap;
        case OptionLine::DropStops:
            return &settings.dropStops;
        default:
            return nullptr;
    }
}

bool IsKeyLine(OptionLine line) {
    return line >= OptionLine::KeySpace && line <= OptionLine::KeyDown;
}

GameKey KeyOfLine(OptionLine line) {
    return static_cast<GameKey>(static_cast<int32_t>(line) - static_cast<int32_t>(OptionLine::KeySpace));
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

std::string Value(const Settings& settings, OptionLine line) {
    if (line == OptionLine::Volume) return std::to_string(settings.volume.level) + " of 10";
    if (bool* on = Switch(const_cast<Settings&>(settings), line)) return *on ? "on" : "off";
    if (IsKeyLine(line)) return KeyValue(settings, KeyOfLine(line));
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

OptionsOutcome Bind(OptionsScreen& screen, Settings& settings, uint8_t code) {
    screen.waitingForKey = false;
    if (code == DIK_ESCAPE) return OptionsOutcome::Stay;  // waiting given up
    const GameKey key = KeyOfLine(static_cast<OptionLine>(screen.selected));
    if (const char* why = ExtraKeyRefusal(settings.extraKeys, key, code)) {
        screen.note = why;
        return OptionsOutcome::Stay;
    }
    // The key bound replaces the keys bound before: one key per game key from the options.
    ExtraKeys& extra = settings.extraKeys[static_cast<size_t>(key)];
    extra = ExtraKeys{};
    extra.codes[0] = code;
    extra.count = 1;
    return OptionsOutcome::Changed;
}

}  // namespace

OptionsOutcome OptionsKey(OptionsScreen& screen, Settings& settings, uint8_t code) {
    if (screen.waitingForKey) return Bind(screen, settings, code);
    screen.note = nullptr;
    const auto line = static_cast<OptionLine>(screen.selected);
    if (IsUp(code) || IsDown(code)) {
        const int32_t step = IsUp(code) ? kOptionLineCount - 1 : 1;
        screen.selected = (screen.selected + step) % kOptionLineCount;
        return OptionsOutcome::Stay;
    }
    if (code == DIK_ESCAPE || code == DIK_F2) return OptionsOutcome::Close;
    if (code == DIK_F1) return OptionsOutcome::OpenHelp;
    if (line == OptionLine::Volume && (IsLeft(code) || IsRight(code))) {
        const int32_t level = settings.volume.level + (IsLeft(code) ? -1 : 1);
        if (level < 0 || level > kMaxVolume) return OptionsOutcome::Stay;
        settings.volume.level = level;
        settings.volume.muted = false;  // as the volume keys do: the level chosen is heard
        return OptionsOutcome::Changed;
    }
    if (bool* on = Switch(settings, line)) {
        if (!IsLeft(code) && !IsRight(code) && !IsChoose(code)) return OptionsOutcome::NotMine;
        const bool wanted = IsLeft(code) ? false : (IsRight(code) ? true : !*on);
        if (wanted == *on) return OptionsOutcome::Stay;
        *on = wanted;
        return OptionsOutcome::Changed;
    }
    if (IsKeyLine(line)) {
        if (IsChoose(code)) {
            screen.waitingForKey = true;
            return OptionsOutcome::Stay;
        }
        if (code == DIK_BACK || code == DIK_DELETE) {
            ExtraKeys& extra = settings.extraKeys[static_cast<size_t>(KeyOfLine(line))];
            if (extra.count == 0) return OptionsOutcome::Stay;
            extra = ExtraKeys{};
            return OptionsOutcome::Changed;
        }
        return OptionsOutcome::NotMine;
    }
    if (IsChoose(code)) return line == OptionLine::Help ? OptionsOutcome::OpenHelp : OptionsOutcome::Close;
    return IsLeft(code) || IsRight(code) ? OptionsOutcome::Stay : OptionsOutcome::NotMine;
}

void LayoutOptions(Overlay& overlay, const OptionsScreen& screen, const Settings& settings) {
    constexpr int32_t kLeft = 30;
    constexpr int32_t kTop = 20;
    constexpr int32_t kWidth = 580;
    constexpr int32_t kHeight = 440;
    constexpr int32_t kLine = 18;
    constexpr int32_t kFirst = kTop + 50;
    constexpr int32_t kLabelX = kLeft + 28;
    constexpr int32_t kValueX = kLabelX + 26 * 12 + 8;  // after the longest label, 26 letters
    overlay.dim = true;
    AddRect(overlay, kLeft, kTop, kWidth, kHeight, Ink::Backdrop);
    AddFrame(overlay, kLeft, kTop, kWidth, kHeight, 2, Ink::Accent);
    AddText(overlay, "OPTIONS", kLeft + (kWidth - TextWidth("OPTIONS", 3)) / 2, kTop + 14, 3, Ink::Accent);
    // More lines than the panel holds scroll, the chosen one kept in view, with an arrow where more lie.
    constexpr int32_t kShown = 20;
    int32_t first = screen.selected - kShown / 2;
    first = first > kOptionLineCount - kShown ? kOptionLineCount - kShown : first;
    first = first < 0 ? 0 : first;
    if (first > 0)
        AddText(overlay, std::string_view(&kArrowUp, 1), kLeft + kWidth - 24, kFirst, 2, Ink::Faint);
    if (first + kShown < kOptionLineCount)
        AddText(overlay, std::string_view(&kArrowDown, 1), kLeft + kWidth - 24, kFirst + (kShown - 1) * kLine,
                2, Ink::Faint);
    for (int32_t i = first; i < kOptionLineCount && i < first + kShown; ++i) {
        const auto line = static_cast<OptionLine>(i);
        const int32_t y = kFirst + (i - first) * kLine;
        const bool chosen = i == screen.selected;
        const Ink ink = chosen ? Ink::Accent : Ink::Text;
        if (chosen) {
            AddRect(overlay, kLeft + 8, y - 2, kWidth - 16, kLine, Ink::Panel);
            AddText(overlay, std::string_view(&kArrowRight, 1), kLeft + 12, y, 2, Ink::Accent);
        }
        AddText(overlay, kLabels[static_cast<size_t>(i)], kLabelX, y, 2, ink);
        const bool noSound =
            screen.soundUnavailable && (line == OptionLine::Volume || line == OptionLine::Mute);
        const std::string value = chosen && screen.waitingForKey ? "press a key"
                                  : noSound                      ? "no sound device"  // player text
                                                                 : Value(settings, line);
        AddText(overlay, value, kValueX, y, 2, ink);
    }
    const int32_t hintY = kTop + kHeight - 16;
    if (screen.note != nullptr) {
        constexpr std::string_view kLead = "That key is not bound: ";
        const int32_t width = TextWidth(kLead, 1) + 6 + TextWidth(screen.note, 1);
        const int32_t x = kLeft + (kWidth - width) / 2;
        AddText(overlay, kLead, x, hintY, 1, Ink::Accent);
        AddText(overlay, screen.note, x + TextWidth(kLead, 1) + 6, hintY, 1, Ink::Accent);
        return;
    }
    constexpr std::string_view kHint =
        "Up/Down: choose   Left/Right or Enter: change   Delete: unbind a key   Esc or F2: back";
    AddText(overlay, kHint, kLeft + (kWidth - TextWidth(kHint, 1)) / 2, hintY, 1, Ink::Faint);
}

}  // namespace modern
