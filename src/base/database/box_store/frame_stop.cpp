/*
 * Gives each stop reason its fixed words; the switch has no default, so compilers can warn about
 * an enumerator left out, and "?" answers any value outside the enumeration.
 */
#include "database/box_store/frame_stop.h"

namespace box_store {

const char* frameStopName(FrameStop stop) {
    switch (stop) {
        case FrameStop::endOfFile:
            return "end of file";
        case FrameStop::shortFrame:
            return "short frame";
        case FrameStop::badLength:
            return "bad length";
        case FrameStop::badChecksum:
            return "bad checksum";
        case FrameStop::undecodable:
            return "undecodable value";
        case FrameStop::readFailed:
            return "read failed";
    }
    return "?";
}

}  // namespace box_store
