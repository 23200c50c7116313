// Values packed one after the other as raw bytes for an exchange between processes, and read
// back in the same order (all processes run the same program on the same machine type).
#pragma once

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "base/mpi.h"

namespace tovel {

class Packer {
 public:
  template <class T>
  void put(const T& value) {
    putArray(&value, 1);
  }
  template <class T>
  void putArray(const T* values, std::size_t n) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes_.append(reinterpret_cast<const char*>(values), n * sizeof(T));
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class Unpacker {
 public:
  explicit Unpacker(const std::string& bytes) : bytes_(bytes) {}
  bool done() const { return pos_ >= bytes_.size(); }
  template <class T>
  void get(T& value) {
    getArray(&value, 1);
  }
  template <class T>
  void getArray(T* values, std::size_t n) {
    static_assert(std::is_trivially_copyable_v<T>);
    const std::size_t size = n * sizeof(T);
    if (pos_ + size > bytes_.size()) throw std::runtime_error("exchanged data cut short");
    if (size > 0) std::memcpy(static_cast<void*>(values), bytes_.data() + pos_, size);
    pos_ += size;
  }

 private:
  const std::string& bytes_;
  std::size_t pos_ = 0;
};

// Every process's packed values reach every other process: unpack(in) is called for the
// contribution of each other process, in process order, until it is read whole.
template <class Unpack>
void ExchangePacked(const Packer& mine, Unpack unpack) {
  const std::vector<std::string> all = GATHERALL(mine.bytes());
  for (std::size_t p = 0; p < all.size(); ++p) {
    if (static_cast<int>(p) == ProcessNumber()) continue;
    Unpacker in(all[p]);
    while (!in.done()) unpack(in);
  }
}

}  // namespace tovel
