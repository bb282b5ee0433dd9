/*
 * Groups running actions by node and steps them in update(). addAction() files an action under its
 * node and starts it; the removal calls and finish() stop it and empty its slot. records_ owns the
 * groups and sets the stepping order, while byTarget_ finds the group that takes a node's new
 * actions. A group marked dead has left byTarget_ and waits to be erased by compact().
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

// The actions of one node, in the order they were run. A removed action's
// slot is emptied at once and compacted after the pass, so stepping can go on
// by index while actions start and stop others.
struct ActionManager::Record {
    Node* target;
    std::vector<Ptr<Action>> actions;
    bool dead = false;  // the target dropped all its actions (or died)
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Record* ActionManager::record(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Ptr<Action> action, Node* target) {
    if (!action || !target) return log::assertion("runAction needs an action and a node");
    if (action->isRunning()) return log::assertion("an action cannot run twice at once");
    Record* rec = record(target);
    if (!rec) {
        records_.push_back(std::make_unique<Record>(Record{target, {}}));
        rec = records_.back().get();
        byTarget_[target] = rec;
    }
    // Stored before it starts, so a start that removes the node's actions finds it; the by-value
    // pointer keeps it alive until startWithTarget() returns.
    rec->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::finish(Record& rec, std::size_t index) {
    // Moving the pointer out empties the slot before stop() runs, so code called from stop() no
    // longer finds the action. Finishing slot 1 of three leaves slot 2 in place for the pass to
    // reach.
    Ptr<Action> action = std::move(rec.actions[index]);
    needsCompact_ = true;
    action->stop();
    if (updating_) limbo_.push_back(std::move(action));  // may still be executing
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Record* rec = record(target);
    if (!rec) return;
    // Unregistered first, so an action added to this node while the others stop goes into a new
    // record. During a pass that record is appended to records_ and still reached.
    byTarget_.erase(target);
    rec->dead = true;
    for (std::size_t i = 0; i < rec->actions.size(); ++i) {
        if (rec->actions[i]) finish(*rec, i);
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Record* rec = record(action->getTarget());
    if (!rec) return;
    for (std::size_t i = 0; i < rec->actions.size(); ++i) {
        if (rec->actions[i].get() == action) return finish(*rec, i);
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Record* rec = record(target);
    if (!rec) return nullptr;
    for (const auto& action : rec->actions) {
        if (action && action->getTag() == tag) return action.get();
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    Record* rec = record(target);
    if (!rec) return 0;
    return static_cast<std::size_t>(std::count_if(rec->actions.begin(), rec->actions.end(),
                                                  [](const auto& a) { return a != nullptr; }));
}

std::size_t ActionManager::totalRunningActions() const {
    std::size_t total = 0;
    for (const auto& [target, rec] : byTarget_) total += numberOfRunningActionsInTarget(target);
    return total;
}

void ActionManager::update(float dt) {
    updating_ = true;
    for (std::size_t r = 0; r < records_.size(); ++r) {
        Record& rec = *records_[r];
        for (std::size_t i = 0; i < rec.actions.size(); ++i) {
            // dead is tested first because the target of a dead record may already be destroyed.
            if (rec.dead || !rec.target->isActive()) break;
            Action* action = rec.actions[i].get();
            if (!action) continue;
            action->step(dt);
            // The step may have stopped this action, or all of the node's.
            if (!rec.dead && rec.actions[i].get() == action && action->isDone()) finish(rec, i);
        }
    }
    updating_ = false;
    limbo_.clear();
    compact();
}

void ActionManager::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    for (auto& rec : records_) std::erase(rec->actions, nullptr);
    for (auto& rec : records_) {
        // Dead records are left out: their node may have a newer record in byTarget_, and erasing
        // by target would drop that entry.
        if (!rec->dead && rec->actions.empty()) {
            byTarget_.erase(rec->target);
            rec->dead = true;
        }
    }
    std::erase_if(records_, [](const auto& rec) { return rec->dead; });
}

}  // namespace eng
