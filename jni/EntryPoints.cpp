// The native methods the host activity calls: library load, the drawing
// surface, frames, leaving and returning to the foreground, and the host's
// callbacks. Each converts its arguments and hands over to the game.
#include "Classes/HostCallbacks.h"
#include "Classes/NativeEntry.h"
#include "Classes/SplashScreen.h"
#include "jni/JniHost.h"

#include <jni.h>

#include <string>

namespace {

std::string toString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return {};
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    jni_host::attach(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_tolvane_engine_EngineRenderer_nativeInit(JNIEnv*, jclass,
                                                                         jint width, jint height) {
    native_entry::drawingSurfaceReady(width, height, SplashScreen::scene);
}

JNIEXPORT void JNICALL Java_com_tolvane_engine_EngineRenderer_nativeRender(JNIEnv*, jclass) {
    if (eng::Runtime* runtime = native_entry::runtime()) runtime->stepFrame();
}

JNIEXPORT void JNICALL Java_com_tolvane_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    if (eng::Runtime* runtime = native_entry::runtime()) runtime->enterBackground();
}

JNIEXPORT void JNICALL Java_com_tolvane_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    if (eng::Runtime* runtime = native_entry::runtime()) runtime->enterForeground();
}

JNIEXPORT void JNICALL Java_com_tolvane_cubbynestling_HostBridge_ScaleMyView(JNIEnv* env, jclass,
                                                                             jstring pixels) {
    ScaleMyView(toString(env, pixels));
}

JNIEXPORT void JNICALL Java_com_tolvane_cubbynestling_HostBridge_isAdColonyAdAvailable(JNIEnv*,
                                                                                       jclass) {
    isAdColonyAdAvailable();
}

JNIEXPORT void JNICALL Java_com_tolvane_cubbynestling_HostBridge_AdColonyVideoShown(JNIEnv*,
                                                                                    jclass) {
    AdColonyVideoShown();
}

}  // extern "C"
