// Owns one open file descriptor and closes it when it goes.
#pragma once

namespace morvane::can {

class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes over the descriptor; a negative value holds none.
    explicit FileDescriptor(int descriptor);
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;

    int get() const;
    bool valid() const;
    // A second descriptor of the same open file, closed on exec like the
    // first; invalid when the system refuses one.
    FileDescriptor duplicate() const;

private:
    int descriptor = -1;
};

} // namespace morvane::can
