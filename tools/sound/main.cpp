// gen-sounds OUTDIR: synthesises the machine's thirteen sounds into OUTDIR/w01.wav ... w13.wav.
#include <cstdio>
#include <string>

#include "tools/sound/cues.h"
#include "tools/sound/wav_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen-sounds OUTDIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  for (const cues::Cue& cue : cues::AllCues()) {
    const std::string path = dir + "/" + cue.file;
    // The first failed write ends the run with status 1, leaving the files already written in
    // place; a wrong argument count returns 2 before anything is synthesised.
    if (!synth::WriteWav8(path, synth::ToUnsigned8(cue.make()), synth::kRate)) {
      std::fprintf(stderr, "gen-sounds: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
