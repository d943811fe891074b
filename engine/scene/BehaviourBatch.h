#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class ScriptBehaviour;

// The per-frame passes a behaviour can receive.
enum class FramePass { FixedUpdate, Update, LateUpdate };

// A kind of behaviour whose frame passes are cheaper for a run of its members at once than one by
// one (scripts reached through one call into their interpreter). The world hands each run of
// consecutive members in its frame order to the batch, so the order of every callback stays the
// one-by-one order; behaviours of other kinds between two runs run between them.
class BehaviourBatch {
public:
    // The members in frame order, numbered from 0; given before a pass whenever the set of
    // behaviours changed since the last numbering (never during a pass).
    virtual void Renumber(const std::vector<ScriptBehaviour*>& members) = 0;
    // Runs the pass for members first .. first + count - 1 in order, each only if it is started
    // and live (runsInFramePasses) when its turn comes.
    virtual void Run(FramePass pass, std::size_t first, std::size_t count) = 0;

protected:
    ~BehaviourBatch() = default;
};

}  // namespace engine
