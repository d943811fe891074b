#pragma once
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace engine::jpeg {

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back to the
// coding function's jump target, which frees the codec. Warnings are dropped.
struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

inline void ErrorExit(j_common_ptr info) {
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->jump, 1);
}

inline void Quiet(j_common_ptr, int) {}

// Installs the trap as the codec's error manager.
inline jpeg_error_mgr* Install(ErrorTrap& trap) {
    jpeg_error_mgr* manager = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = &ErrorExit;
    trap.manager.emit_message = &Quiet;
    trap.message[0] = '\0';
    return manager;
}

}  // namespace engine::jpeg
