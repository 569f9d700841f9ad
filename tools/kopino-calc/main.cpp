// kopino-calc TEXT...  answers each argument, in order, on a line of its own.
// kopino-calc          answers each line of standard input.
// Lines are split on LF only; every other byte (CR included) belongs to the text. A last line
// without LF is answered too; an input ending in LF has no empty line after it. There are no
// options: "-5" and "--2" are texts. The exit status is 0 whatever the answers are.
#include <cstdio>
#include <string>
#include <string_view>

#include "calc/calc.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

void Answer(std::string_view text) {
  std::string line = kopino::calc::Calculate(text);
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stdout);
}

void AnswerLines(std::FILE* in) {
  std::string line;
  bool pending = false;  // bytes read since the last LF
  for (int c; (c = std::getc(in)) != EOF;) {
    if (c == '\n') {
      Answer(line);
      std::fflush(stdout);  // one answer per line, also when the lines are typed
      line.clear();
      pending = false;
    } else {
      line.push_back(static_cast<char>(c));
      pending = true;
    }
  }
  if (pending) Answer(line);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Bytes in, bytes out: no CRLF translation, no end at Ctrl+Z.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  if (argc > 1) {
    for (int i = 1; i < argc; ++i) Answer(argv[i]);
  } else {
    AnswerLines(stdin);
  }
  std::fflush(stdout);
  return 0;
}
