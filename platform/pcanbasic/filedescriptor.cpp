/*
 * Wraps a descriptor so that one object is responsible for closing it, with -1 standing for none.
 * Moving passes that duty on, while duplicate asks the system for a further descriptor with an
 * owner of its own.
 */
#include "pcanbasic/filedescriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace morvane::can {

FileDescriptor::FileDescriptor(int descriptor) : descriptor(descriptor < 0 ? -1 : descriptor)
{
}

FileDescriptor::~FileDescriptor()
{
    if (valid())
        ::close(descriptor);
}

// Leaving -1 in other keeps its destructor from closing the descriptor that now belongs here.
FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : descriptor(std::exchange(other.descriptor, -1))
{
}

// The descriptor held so far goes with other, which closes it.
FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    std::swap(descriptor, other.descriptor);
    return *this;
}

int FileDescriptor::get() const
{
    return descriptor;
}

bool FileDescriptor::valid() const
{
    return descriptor >= 0;
}

FileDescriptor FileDescriptor::duplicate() const
{
    return FileDescriptor(valid() ? ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0) : -1);
}

} // namespace morvane::can
