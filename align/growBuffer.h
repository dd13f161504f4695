// GrowBuffer: the bytes of one record as a reader collects them, growing geometrically.
#pragma once

#include <cstring>
#include <limits>

#include "align/diagnostics.h"

// A growable byte buffer of new[] storage, handed over to the caller when complete. It starts
// with START bytes and doubles when full, so that collecting a record costs time in proportion
// to its length.
struct GrowBuffer {
    static constexpr unsigned START = 128;

    char* data = nullptr;
    unsigned length = 0;
    unsigned capacity = 0;

    GrowBuffer() = default;
    GrowBuffer(const GrowBuffer&) = delete;
    GrowBuffer& operator=(const GrowBuffer&) = delete;
    ~GrowBuffer() { delete[] data; }

    void Append(char c) {
        // Always room for the NUL after the last byte.
        if (length + 1 >= capacity) {
            const unsigned grownCapacity = capacity == 0 ? START : GrownCapacity();
            char* grown = new char[grownCapacity];
            if (data) memcpy(grown, data, length);
            delete[] data;
            data = grown;
            capacity = grownCapacity;
        }
        data[length++] = c;
        data[length] = 0;
    }
    // Twice the capacity, up to what the unsigned length and capacity can count.
    unsigned GrownCapacity() const {
        constexpr unsigned most = std::numeric_limits<unsigned>::max();
        if (capacity == most) Quit("FASTA record too long: more than %u characters", most - 1);
        return capacity > most / 2 ? most : 2 * capacity;
    }
    // The text, NUL-terminated, in new[] storage of its own size: rows that an alignment keeps
    // hold no more than their letters.
    char* Release() {
        if (!data || capacity - length > START) {
            char* exact = new char[length + 1];
            if (data) memcpy(exact, data, length);
            exact[length] = 0;
            delete[] data;
            data = exact;
        }
        char* out = data;
        data = nullptr;
        length = capacity = 0;
        return out;
    }
};
