#pragma once
// Steps the running actions of every node, in the order they were run. A
// node's actions advance only while it is active (in the running scene and
// not paused). Actions may start and stop actions (their own included) and
// remove or release nodes while they are stepped.
#include "engine/scene/Ptr.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`. An action already running is not run twice.
    void addAction(Ptr<Action> action, Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    std::size_t totalRunningActions() const;

    void update(float dt);

private:
    struct Record;
    Record* record(const Node* target) const;
    void finish(Record& record, std::size_t index);
    void compact();

    std::vector<std::unique_ptr<Record>> records_;
    std::unordered_map<const Node*, Record*> byTarget_;
    std::vector<Ptr<Action>> limbo_;  // removed while being stepped; dropped after the pass
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace eng
