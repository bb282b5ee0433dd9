#pragma once
// Trace lines appended to a file, flushed on request so a program reading the
// file sees every event of a command before the next command is read.
#include "engine/core/Trace.h"

#include <cstdio>
#include <string>

namespace app {

class TraceFileSink : public eng::TraceSink {
public:
    // Opens for appending; isOpen() is false when the file cannot be opened.
    explicit TraceFileSink(const std::string& path);
    ~TraceFileSink() override;
    TraceFileSink(const TraceFileSink&) = delete;
    TraceFileSink& operator=(const TraceFileSink&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    void write(const std::string& line) override;
    void flush();

private:
    std::FILE* file_ = nullptr;
};

}  // namespace app
