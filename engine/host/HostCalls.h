#pragma once
// Static calls into the host that embeds the game, found by class path,
// method name and signature. The desktop app registers its own host methods;
// on the phone a resolver forwards to the platform. A call nobody answers is
// skipped. Every call is traced ("host") with whether it was found.
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace eng {

using HostArgs = std::vector<std::string>;
using HostMethod = std::function<void(const HostArgs&)>;
// Answers a call that no registered method takes; true when it found the method.
using HostResolver = std::function<bool(const std::string& classPath, const std::string& method,
                                        const std::string& signature, const HostArgs& args)>;

class HostCalls {
public:
    void registerMethod(const std::string& classPath, const std::string& method,
                        const std::string& signature, HostMethod fn);
    void setResolver(HostResolver resolver) { resolver_ = std::move(resolver); }
    // Forgets every method and the resolver.
    void clear();

    // True when a host method took the call.
    bool call(const std::string& classPath, const std::string& method, const std::string& signature,
              const HostArgs& args = {});

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, HostMethod> methods_;
    HostResolver resolver_;
};

HostCalls& host();

}  // namespace eng
