#pragma once
// An instant action that sets the z-order of the node running it.
#include "engine/actions/Action.h"

class ZorderChange : public eng::ActionInstant {
public:
    static eng::Ptr<ZorderChange> create(unsigned z);
    explicit ZorderChange(unsigned z) : z_(z) {}

    void execute() override;
    eng::Ptr<eng::Action> clone() const override { return create(z_); }

private:
    unsigned z_;
};
