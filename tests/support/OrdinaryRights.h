#pragma once

#include "engine/core/Error.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>

namespace plinkaroo {

/// While it lives, the calling thread may read and write only what the permissions of files let their
/// owner, as an ordinary user would, also when root runs the tests.
class OrdinaryRights {
public:
    OrdinaryRights()
    {
        require(::syscall(SYS_capget, &mHeader, mSaved.data()) == 0, "cannot read the capabilities");
        std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> reduced = mSaved;
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            reduced[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
        require(::syscall(SYS_capset, &mHeader, reduced.data()) == 0, "cannot give up capabilities");
    }
    OrdinaryRights(const OrdinaryRights&) = delete;
    OrdinaryRights& operator=(const OrdinaryRights&) = delete;
    ~OrdinaryRights() { ::syscall(SYS_capset, &mHeader, mSaved.data()); }

private:
    __user_cap_header_struct mHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> mSaved{};
};

} // namespace plinkaroo
