/*
 * Answers the engine's host calls by running static Java methods on the thread that makes the
 * call. attach keeps the virtual machine and installs callStatic as the resolver; callStatic
 * returns true once the method was found and called, even if that method threw.
 */
#include "jni/JniHost.h"

#include "engine/host/HostCalls.h"

#include <string>
#include <vector>

namespace jni_host {
namespace {

JavaVM* g_vm = nullptr;

// A JNIEnv belongs to one thread, so it is fetched for each call and not kept. On a thread the
// virtual machine does not know, GetEnv fails and the call is skipped.
JNIEnv* currentEnv() {
    void* env = nullptr;
    if (!g_vm || g_vm->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

// Clears a pending Java exception; true when there was one.
bool cleared(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

void invoke(JNIEnv* env, jclass cls, jmethodID method, const std::string& signature,
            const std::vector<jvalue>& args) {
    // The return type follows the closing bracket: "(I)V" takes the void call, "()La/B;" the
    // object call.
    bool returnsVoid =
        signature.size() >= 2 && signature.compare(signature.size() - 2, 2, ")V") == 0;
    if (returnsVoid) {
        env->CallStaticVoidMethodA(cls, method, args.data());
    } else if (jobject result = env->CallStaticObjectMethodA(cls, method, args.data())) {
        env->DeleteLocalRef(result);  // the host object is not used
    }
    // An exception left pending would upset the JNI calls that follow.
    cleared(env);
}

bool callStatic(const std::string& classPath, const std::string& methodName,
                const std::string& signature, const eng::HostArgs& args) {
    JNIEnv* env = currentEnv();
    if (!env) return false;
    jclass cls = env->FindClass(classPath.c_str());
    if (cleared(env) || !cls) return false;
    jmethodID method = env->GetStaticMethodID(cls, methodName.c_str(), signature.c_str());
    if (cleared(env) || !method) {
        env->DeleteLocalRef(cls);
        return false;
    }
    std::vector<jvalue> values;
    for (const std::string& arg : args) {
        jvalue value;
        value.l = env->NewStringUTF(arg.c_str());
        values.push_back(value);
    }
    invoke(env, cls, method, signature, values);
    // Local references are otherwise freed only when control returns to Java, so a long native
    // loop would pile them up.
    for (jvalue& value : values) env->DeleteLocalRef(value.l);
    env->DeleteLocalRef(cls);
    return true;
}

}  // namespace

void attach(JavaVM* vm) {
    g_vm = vm;
    eng::host().setResolver(callStatic);
}

}  // namespace jni_host
