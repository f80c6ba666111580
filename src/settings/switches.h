// The six switches of the ad removal, by their names in the settings.
#pragma once

#include <array>

#include "platform/wide.h"

// The switches live in this section of the INI file, and in the registry
// subkey of the same name.
inline constexpr platform::WideView kSwitchSection = u"TolvekNoAD";
inline constexpr platform::WideView kMainViewAd = u"MainView_AD";
inline constexpr platform::WideView kMainViewBlank = u"MainView_Blank";
inline constexpr platform::WideView kMainViewInfoPanel = u"MainView_InfoPanel";
inline constexpr platform::WideView kMainViewQuickLaunch = u"MainView_QuickLaunch";
inline constexpr platform::WideView kMainChatAd = u"MainChat_AD";
inline constexpr platform::WideView kMemoReadAd = u"MemoRead_AD";

// All six, in the order the ad removal checks that they exist.
inline constexpr std::array<platform::WideView, 6> kSwitches = {
    kMainViewAd, kMainViewBlank, kMainViewInfoPanel, kMainViewQuickLaunch, kMainChatAd, kMemoReadAd,
};

// A switch of section "TolvekNoAD" is on when its text form is exactly "1".
bool IsSwitchOn(platform::WideView name);
