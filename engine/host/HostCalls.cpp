/*
 * Looks up a host call by class path, method and signature in one map and runs the registered
 * function. On a miss the resolver, if one is set, is asked instead. Either route leaves one trace
 * with the result, and host() gives the program its shared instance.
 */
#include "engine/host/HostCalls.h"

#include "engine/core/Trace.h"

namespace eng {
namespace {

void traceCall(const std::string& classPath, const std::string& method,
               const std::string& signature, const HostArgs& args, bool found) {
    trace::emit("host", Json{{"class", classPath},
                             {"method", method},
                             {"sig", signature},
                             {"args", args},
                             {"found", found}});
}

}  // namespace

void HostCalls::registerMethod(const std::string& classPath, const std::string& method,
                               const std::string& signature, HostMethod fn) {
    // The signature is part of the key, so overloads live side by side; registering the same three
    // strings again replaces the earlier function.
    methods_.insert_or_assign(Key{classPath, method, signature}, std::move(fn));
}

void HostCalls::clear() {
    methods_.clear();
    resolver_ = nullptr;
}

bool HostCalls::call(const std::string& classPath, const std::string& method,
                     const std::string& signature, const HostArgs& args) {
    auto it = methods_.find(Key{classPath, method, signature});
    if (it == methods_.end()) {
        // The resolver's answer is the found flag, so this trace can only follow the call.
        bool found = resolver_ && resolver_(classPath, method, signature, args);
        traceCall(classPath, method, signature, args, found);
        return found;
    }
    // A copy: the method may register or clear methods while it runs.
    HostMethod fn = it->second;
    // Traced first, so the call comes before whatever it leads to.
    traceCall(classPath, method, signature, args, true);
    fn(args);
    return true;
}

HostCalls& host() {
    static HostCalls calls;
    return calls;
}

}  // namespace eng
