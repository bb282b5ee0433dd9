#pragma once
// What the game's three touch menus share: they register at priority 0 without
// swallowing (the holding layer and the level's layer get the same touch),
// record one coordinate of each touch truncated to an integer, unselect on a
// cancel, and log "-- invalid state" when a move, end or cancel arrives for a
// touch they never tracked. The variants decide only when an item fires.
#include "engine/scene/Menu.h"

#include <initializer_list>
#include <string>
#include <vector>

class SharedTouchMenu : public eng::Menu {
public:
    enum class Axis { X, Y };

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;

    // The recorded coordinate at touch down, at the last move and at touch up.
    int startCoordinate() const { return start_; }
    int movedCoordinate() const { return moved_; }
    int endCoordinate() const { return end_; }

protected:
    explicit SharedTouchMenu(Axis axis) : axis_(axis) {}

    // The variants' factories: a menu M over `items`.
    template <class M>
    static eng::Ptr<M> build(const std::vector<eng::Ptr<eng::MenuItem>>& items) {
        auto menu = std::make_shared<M>();
        for (const auto& item : items) menu->addChild(item);
        return menu;
    }
    void registerWithTouchDispatcher() override;

    // The menu's class name in its assertions.
    virtual const char* menuName() const = 0;
    // Right after a touch down selected `item` (MenuTouchDown2 fires here).
    virtual void afterSelect(eng::MenuItem*) {}
    // At touch up with the end coordinate recorded; the variant fires or not.
    virtual void release(eng::Touch* touch, eng::MenuItem* selected) = 0;

private:
    int record(const eng::Touch& touch) const;
    bool expectTracking(const eng::Touch& touch, const char* callback);

    Axis axis_;
    int start_ = 0, moved_ = 0, end_ = 0;
};
