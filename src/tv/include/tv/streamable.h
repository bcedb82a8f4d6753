#pragma once

// Storable objects and the registry of their builders.
//
// An object goes to a stream as its registered type number (16 bits) followed
// by the data its Store writes. Reading it back looks the number up in the
// registry and calls the builder registered for it.
//
// Conventions for a storable class TFoo deriving from TBase:
//   - override StreamType() to return TFoo's registered number;
//   - Store(s) first calls TBase::Store(s), then writes TFoo's own fields;
//   - a stream constructor TFoo(TStream& s) : TBase(s) reads TFoo's own fields
//     in the same order (the base part is read by the base's stream constructor);
//   - a static builder `static std::unique_ptr<TStreamable> Build(TStream& s)`
//     returning std::make_unique<TFoo>(s) is registered for the number, e.g.
//     RegisterType(tvFoo, &TFoo::Build) or RegisterType(tvFoo, &BuildStreamable<TFoo>).
// A stream constructor never throws: once the stream is in error every further
// read yields zeros or empty strings, so the object is built with harmless data
// and the reader inspects the stream's Status afterwards.

#include <cstdint>
#include <memory>

#include "tv/object.h"

namespace tv {

class TStream;

class TStreamable : public TObject {
public:
    // The registered type number written before the object's data; 0 is
    // reserved for "no object".
    virtual std::uint16_t StreamType() const = 0;
    // Writes the object's data (not its type number; TStream::Put does that).
    virtual void Store(TStream& s) const = 0;
};

using TStreamableBuilder = std::unique_ptr<TStreamable> (*)(TStream& s);

// A builder for any class with a stream constructor T(TStream&).
template <class T>
std::unique_ptr<TStreamable> BuildStreamable(TStream& s) {
    return std::make_unique<T>(s);
}

// Registers the builder of a type number. Registering a number again with the
// same builder is harmless; another builder for a taken number, or the number
// 0, is refused (returns false) and the first registration stays. A type may be
// registered with a null builder: it is then known but can neither be put on
// nor read from a stream (types that are never stored).
bool RegisterType(std::uint16_t type, TStreamableBuilder builder);

// True when the number is registered (with or without builder).
bool IsTypeRegistered(std::uint16_t type);

// The builder of a number; null when the number is unknown or has no builder.
TStreamableBuilder FindBuilder(std::uint16_t type);

}  // namespace tv
