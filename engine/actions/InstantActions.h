#pragma once
// Actions that happen at once; inside a sequence they happen when reached.
// A call-back may remove its own node or replace the scene: the sequence
// running it then stops there.
#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

#include <functional>

namespace eng {

class CallFunc : public ActionInstant {
public:
    static Ptr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override;
    Ptr<Action> clone() const override;

private:
    std::function<void()> fn_;
};

// The call-back receives the node running the action.
class CallFuncN : public ActionInstant {
public:
    static Ptr<CallFuncN> create(std::function<void(Node*)> fn);
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void execute() override;
    Ptr<Action> clone() const override;

private:
    std::function<void(Node*)> fn_;
};

// The call-back receives the node and a pointer given at creation.
class CallFuncND : public ActionInstant {
public:
    static Ptr<CallFuncND> create(std::function<void(Node*, void*)> fn, void* data);
    CallFuncND(std::function<void(Node*, void*)> fn, void* data)
        : fn_(std::move(fn)), data_(data) {}
    void execute() override;
    Ptr<Action> clone() const override;

private:
    std::function<void(Node*, void*)> fn_;
    void* data_;
};

class Show : public ActionInstant {
public:
    static Ptr<Show> create();
    void execute() override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Ptr<Hide> create();
    void execute() override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
};

// Sets a sprite's horizontal flip.
class FlipX : public ActionInstant {
public:
    static Ptr<FlipX> create(bool flipped);
    explicit FlipX(bool flipped) : flipped_(flipped) {}
    void execute() override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

private:
    bool flipped_;
};

class Place : public ActionInstant {
public:
    static Ptr<Place> create(Vec2 position);
    explicit Place(Vec2 position) : position_(position) {}
    void execute() override;
    Ptr<Action> clone() const override;

private:
    Vec2 position_;
};

}  // namespace eng
