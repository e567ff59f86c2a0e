#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>

#include "os_output.h"

namespace cpstab {

int os_write_output(std::string_view bytes) {
  // A text-mode stream would write each CR LF as CR CR LF.
  static const bool binary = _setmode(_fileno(stdout), _O_BINARY) != -1;
  if (!binary) return errno != 0 ? errno : EIO;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
      std::fflush(stdout) != 0 || std::ferror(stdout) != 0)
    return errno != 0 ? errno : EIO;
  return 0;
}

}  // namespace cpstab
