#pragma once

// What the editor types read from a stream need of whoever reads them: the DOS machine
// their files and environment live on. The store's host is such a context;
// TBareMachineContext serves a machine alone.

#include "tv/stream.h"

namespace dos {
class Machine;
}

namespace editor {

class TMachineContext : public tv::TStreamContext {
public:
    virtual dos::Machine& Machine() = 0;
};

class TBareMachineContext final : public TMachineContext {
public:
    explicit TBareMachineContext(dos::Machine& machine) : machine_(machine) {}
    dos::Machine& Machine() override { return machine_; }

private:
    dos::Machine& machine_;
};

// The machine of the stream's context; null when it has none.
dos::Machine* MachineOf(const tv::TStream& s);

}  // namespace editor
