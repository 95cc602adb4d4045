// Reads NMEA 0183 sentences on standard input, one a line, and writes what
// the Signal K project's parser makes of each as one line of JSON: its
// delta, or null where it takes nothing from the sentence.
const Parser = require('@signalk/nmea0183-signalk');
const parser = new Parser();
const lines = require('fs').readFileSync(0, 'ascii').split(/\r?\n/).filter((l) => l !== '');
for (const line of lines) {
  let delta = null;
  try {
    delta = parser.parse(line);
  } catch (e) {
    delta = { error: String(e) };
  }
  process.stdout.write(JSON.stringify(delta === undefined ? null : delta) + '\n');
}
