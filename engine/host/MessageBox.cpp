/*
 * Traces each message box, then passes it to the single installed presenter; while that is empty,
 * the trace is all that happens.
 */
#include "engine/host/MessageBox.h"

#include "engine/core/Trace.h"

namespace eng {
namespace {

MessageBoxPresenter& presenter() {
    static MessageBoxPresenter instance;
    return instance;
}

}  // namespace

void setMessageBoxPresenter(MessageBoxPresenter presenter_) {
    presenter() = std::move(presenter_);
}

void showMessageBox(const std::string& title, const std::string& text) {
    trace::emit("msgbox", Json{{"title", title}, {"text", text}});
    if (presenter()) presenter()(title, text);
}

}  // namespace eng
