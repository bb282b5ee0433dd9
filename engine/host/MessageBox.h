#pragma once
// The native message box. Every one shown is traced ("msgbox"); the window app
// installs a presenter that puts it on screen, headless runs only trace it.
#include <functional>
#include <string>

namespace eng {

using MessageBoxPresenter = std::function<void(const std::string& title, const std::string& text)>;

void setMessageBoxPresenter(MessageBoxPresenter presenter);
void showMessageBox(const std::string& title, const std::string& text);

}  // namespace eng
