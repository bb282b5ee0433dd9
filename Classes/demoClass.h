#pragma once
// The game's side of the host bridge: each operation calls one static method
// of the host. A method the host does not have is skipped; nothing waits for
// or reads a result.

// The host class and the signature of its methods that return the host object.
inline constexpr const char* kHostClass = "com/tolvane/cubbynestling/cubbynestling";
inline constexpr const char* kHostObjectSignature = "()Lcom/tolvane/cubbynestling/cubbynestling;";
// The host's activity class, which shows interstitial advertisements.
inline constexpr const char* kHostActivityClass = "com/tolvane/engine/EngineActivity";

class demoClass {
public:
    // Sends the interface language as decimal text ("13" for the English default).
    static void My_LanguageCodeIs(int code);
    static void ORBPromotion_ShowMoreButton();
    static void ORBPromotion_HideMoreButton();
    static void ORBPromotion_ShowHomeScreenPopup(bool show);
    static void ShowFullScreenAd();
    // The title screen's back key: the host decides whether the app closes.
    static void RequestExit();
};
