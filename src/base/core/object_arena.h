#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <new>

// Objects made together (the records of a box as it loads) share heap blocks: each block
// holds many objects one after the other and goes back to the heap when the last of them
// goes. One allocation and one release stand for hundreds, and objects made together lie
// together, so that going over them (letting go of a box's records, say) reads memory in
// order. For std::allocate_shared:
//
//     ObjectArena arena;
//     auto record = std::allocate_shared<Record>(arena.allocatorFor<Record>(), ...);
//
// The arena is used by one thread; its objects may go on any thread, before or after it.
// An object kept alone keeps its block (64 KB) alive.
class ObjectArena {
  public:
    // A block and how many of its objects are alive (and one more while the arena fills it).
    class Block {
      public:
        static constexpr std::size_t kBytes = 64 * 1024;

        static Block* make() { return new (::operator new(kBytes)) Block(); }
        // Room for `bytes` aligned to `alignment`, counted as one holder; null when the block
        // has no such room left. Only the arena's thread takes room.
        void* take(std::size_t bytes, std::size_t alignment) {
            std::size_t at = (used_ + alignment - 1) & ~(alignment - 1);
            if (at + bytes > kBytes) {
                return nullptr;
            }
            used_ = at + bytes;
            holders_.fetch_add(1, std::memory_order_relaxed);
            return base() + at;
        }
        bool holds(const void* p) const {
            const char* c = static_cast<const char*>(p);
            return c >= base() && c < base() + kBytes;
        }
        std::size_t room() const { return kBytes - used_; }
        // One holder fewer; the last one frees the block.
        void release() {
            if (holders_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                this->~Block();
                ::operator delete(this);
            }
        }

      private:
        Block() {
            used_ =
                (sizeof(Block) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
        }
        char* base() { return reinterpret_cast<char*>(this); }
        const char* base() const { return reinterpret_cast<const char*>(this); }

        std::atomic<std::size_t> holders_{1};
        std::size_t used_ = 0;
    };

    // Takes room from one block, which a copy of it (the one a shared pointer keeps) gives
    // back; what does not fit comes from the heap.
    template <class T>
    class Allocator {
      public:
        using value_type = T;

        explicit Allocator(Block* block) : block_(block) {}
        template <class U>
        Allocator(const Allocator<U>& other) : block_(other.block()) {}

        T* allocate(std::size_t n) {
            if (void* p = block_->take(n * sizeof(T), alignof(T))) {
                return static_cast<T*>(p);
            }
            return static_cast<T*>(::operator new(n * sizeof(T)));
        }
        void deallocate(T* p, std::size_t) {
            if (block_->holds(p)) {
                block_->release();
            } else {
                ::operator delete(p);
            }
        }
        Block* block() const { return block_; }

        template <class U>
        bool operator==(const Allocator<U>&) const {
            return true;  // each gives back what any of them took
        }

      private:
        Block* block_;
    };

    ObjectArena() = default;
    ~ObjectArena() {
        if (block_) {
            block_->release();
        }
    }
    ObjectArena(const ObjectArena&) = delete;
    ObjectArena& operator=(const ObjectArena&) = delete;

    // An allocator for one shared T (with the shared pointer's counts beside it).
    template <class T>
    Allocator<T> allocatorFor() {
        constexpr std::size_t kCounts = 64;
        static_assert(sizeof(T) + kCounts < Block::kBytes / 4, "too large to share a block");
        if (!block_ || block_->room() < sizeof(T) + kCounts) {
            if (block_) {
                block_->release();
            }
            block_ = Block::make();
        }
        return Allocator<T>(block_);
    }

  private:
    Block* block_ = nullptr;
};
