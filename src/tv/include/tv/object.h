#pragma once

// The root of the framework's object types. It only fixes a virtual
// destructor, so that any framework object can be owned and disposed
// through a base pointer. Storable objects derive from TStreamable,
// which is itself a TObject.

namespace tv {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;
};

}  // namespace tv
