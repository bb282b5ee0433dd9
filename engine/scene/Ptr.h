#pragma once
// Nodes and actions are shared-owned: a parent holds its children, and
// anything else that must outlive a scene (an HTTP request holding its
// reporter) may hold a node too. Game code keeps raw pointers to the nodes its
// scene owns.
#include <memory>

namespace eng {

template <class T>
using Ptr = std::shared_ptr<T>;

}  // namespace eng
