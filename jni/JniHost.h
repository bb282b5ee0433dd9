#pragma once
// Host calls on the phone: each call looks the host's static method up through
// JNI by class path, name and signature, anew every time, and passes the
// arguments as Java strings. A class or method that is missing skips the call.
#include <jni.h>

namespace jni_host {

// Keeps the virtual machine and routes eng::host() calls through it.
void attach(JavaVM* vm);

}  // namespace jni_host
