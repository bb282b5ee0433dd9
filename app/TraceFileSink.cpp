/*
 * Appends trace lines through C stdio, each ended by a newline; if the open failed, writing,
 * flushing and closing are skipped.
 */
#include "app/TraceFileSink.h"

namespace app {

TraceFileSink::TraceFileSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

TraceFileSink::~TraceFileSink() {
    if (file_) std::fclose(file_);
}

void TraceFileSink::write(const std::string& line) {
    if (!file_) return;
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
}

void TraceFileSink::flush() {
    if (file_) std::fflush(file_);
}

}  // namespace app
