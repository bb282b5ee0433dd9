// The native methods the host activity calls: library load, the drawing
// surface, frames, leaving and returning to the foreground, and the host's
// callbacks. Each converts its arguments and hands over to the game.
#include "Classes/HostCallbacks.h"
#include "Classes/NativeEntry.h"
#include "Classes/SplashScreen.h"
#include "jni/JniHost.h"

#include <jni.h>

#include <string>
#include <vector>

namespace {

// A null string reads as empty. The characters belong to the VM until released, so they are copied
// first and released on the one path that obtained them.
std::string toString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    // The VM returns null when it cannot provide the characters; there is nothing to release then.
    if (!chars) return {};
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// The fingers of one touch event: parallel arrays of ids and view points.
std::vector<native_entry::ViewTouch> toTouches(JNIEnv* env, jintArray ids, jfloatArray xs,
                                               jfloatArray ys) {
    std::vector<native_entry::ViewTouch> touches;
    if (!ids || !xs || !ys) return touches;
    // The id array sets the count. Longer coordinate arrays are tolerated and their extra entries
    // ignored; a shorter one yields no touches at all, since reading past its end would raise a
    // Java exception.
    jsize count = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) < count || env->GetArrayLength(ys) < count) return touches;
    std::vector<jint> id(static_cast<std::size_t>(count));
    std::vector<jfloat> x(id.size()), y(id.size());
    // The region calls copy into the vectors, so unlike the string above there is nothing to hand
    // back to the VM.
    env->GetIntArrayRegion(ids, 0, count, id.data());
    env->GetFloatArrayRegion(xs, 0, count, x.data());
    env->GetFloatArrayRegion(ys, 0, count, y.data());
    for (std::size_t i = 0; i < id.size(); ++i) touches.push_back({id[i], x[i], y[i]});
    return touches;
}

// The host's key code of the back key.
constexpr jint kKeycodeBack = 4;

}  // namespace

extern "C" {

// The VM calls this when the library is loaded, before the other entry points can run, so the
// JavaVM is attached by the time they do. The returned value tells the VM which JNI version the
// library expects.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    jni_host::attach(vm);
    return JNI_VERSION_1_4;
}

// The VM finds these functions by name: Java_, then package, class and method joined by
// underscores. Renaming or moving the Java class or method without changing the name here makes
// the call fail with UnsatisfiedLinkError, and extern "C" keeps C++ from altering the names.
JNIEXPORT void JNICALL Java_com_tolvane_engine_EngineRenderer_nativeInit(JNIEnv*, jclass,
                                                                         jint width, jint height) {
    native_entry::drawingSurfaceReady(width, height, SplashScreen::scene);
}

JNIEXPORT void JNICALL Java_com_tolvane_engine_EngineRenderer_nativeRender(JNIEnv*, jclass) {
    // runtime() may be null, in which case the frame is skipped; the pause and resume calls below
    // have the same guard.
    if (eng::Runtime* runtime = native_entry::runtime()) runtime->stepFrame();
}

JNIEXPORT void JNICALL Java_com_tolvane_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    if (eng::Runtime* runtime = native_entry::runtime()) runtime->enterBackground();
}

JNIEXPORT void JNICALL Java_com_tolvane_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    if (eng::Runtime* runtime = native_entry::runtime()) runtime->enterForeground();
}

JNIEXPORT void JNICALL Java_com_tolvane_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jclass,
                                                                                 jint id, jfloat x,
                                                                                 jfloat y) {
    // Begin and end bring a single finger as plain arguments, wrapped here as a list of one, while
    // move and cancel bring arrays.
    native_entry::ViewTouch touch{id, x, y};
    native_entry::touchesBegan({&touch, 1});
}

JNIEXPORT void JNICALL Java_com_tolvane_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jclass,
                                                                               jint id, jfloat x,
                                                                               jfloat y) {
    native_entry::ViewTouch touch{id, x, y};
    native_entry::touchesEnded({&touch, 1});
}

JNIEXPORT void JNICALL Java_com_tolvane_engine_EngineRenderer_nativeTouchesMove(JNIEnv* env, jclass,
                                                                                jintArray ids,
                                                                                jfloatArray xs,
                                                                                jfloatArray ys) {
    // Missing or mismatched arrays arrive here as an empty list, so the call is still made but
    // moves no finger.
    native_entry::touchesMoved(toTouches(env, ids, xs, ys));
}

JNIEXPORT void JNICALL Java_com_tolvane_engine_EngineRenderer_nativeTouchesCancel(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    native_entry::touchesCancelled(toTouches(env, ids, xs, ys));
}

JNIEXPORT jboolean JNICALL Java_com_tolvane_engine_EngineRenderer_nativeKeyDown(JNIEnv*, jclass,
                                                                                jint keyCode) {
    // The result tells the host whether the key was taken: for any key but back it is false and
    // the game hears nothing.
    if (keyCode != kKeycodeBack) return JNI_FALSE;
    native_entry::backKey();
    return JNI_TRUE;
}

JNIEXPORT void JNICALL Java_com_tolvane_cubbynestling_HostBridge_ScaleMyView(JNIEnv* env, jclass,
                                                                             jstring pixels) {
    // The size stays text at this point, and a null argument is passed on as an empty string.
    ScaleMyView(toString(env, pixels));
}

JNIEXPORT void JNICALL Java_com_tolvane_cubbynestling_HostBridge_isAdColonyAdAvailable(JNIEnv*,
                                                                                       jclass) {
    // Nothing goes back to the host through this call, although the name reads like a question.
    isAdColonyAdAvailable();
}

JNIEXPORT void JNICALL Java_com_tolvane_cubbynestling_HostBridge_AdColonyVideoShown(JNIEnv*,
                                                                                    jclass) {
    // Carries no arguments, so the game learns only that the call came.
    AdColonyVideoShown();
}

}  // extern "C"
