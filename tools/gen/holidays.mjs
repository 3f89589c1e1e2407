// Public and bank holidays of countries and their regions from the npm package date-holidays.
// Usage: node holidays.mjs NODE_DIR FIRST_YEAR LAST_YEAR CC[:STATE,...] ... > OUT.json
// Writes {"version", "countries": {CC: {"missing": bool, "states": {CODE: NAME},
//         "days": [[DATE, TYPE, NAME], ...], "regions": {STATE: [[DATE, TYPE, NAME], ...]}}}}.
// With no states named after a country, "regions" is empty and "states" lists them all.
//
// The package is loaded as an ES module: through require() its lunisolar calendars (China,
// Korea, Vietnam ...) fail, because astronomia's VSOP87 data comes back wrapped.
import fs from "fs";
import path from "path";
import { pathToFileURL } from "url";

const [nodeDir, firstText, lastText, ...wanted] = process.argv.slice(2);
const dir = path.resolve(nodeDir, "node_modules", "date-holidays");
const pkg = JSON.parse(fs.readFileSync(path.join(dir, "package.json"), "utf8"));
const entry = path.join(dir, pkg.exports["."].import);
const { default: Holidays } = await import(pathToFileURL(entry).href);
const first = Number(firstText);
const last = Number(lastText);
const options = { languages: ["en"], types: ["public", "bank"] };
const kDay = 86400000;

// Every day a holiday covers ("P3D" rules last three days), by the date it starts on locally.
function days(hd) {
  const out = [];
  for (let y = first; y <= last; y++) {
    for (const h of hd.getHolidays(y)) {
      const start = new Date(h.date.slice(0, 10) + "T00:00:00Z");
      const length = Math.max(1, Math.round((h.end - h.start) / kDay));
      for (let i = 0; i < length; i++) {
        const d = new Date(start.getTime() + i * kDay).toISOString().slice(0, 10);
        if (Number(d.slice(0, 4)) >= first && Number(d.slice(0, 4)) <= last)
          out.push([d, h.type, h.name]);
      }
    }
  }
  return out;
}

const all = new Holidays();
const known = all.getCountries("en");
const result = { version: pkg.version, countries: {} };
for (const item of wanted) {
  const [cc, stateList] = item.split(":");
  if (!(cc in known)) {
    result.countries[cc] = { missing: true, states: {}, days: [], regions: {} };
    continue;
  }
  const states = all.getStates(cc, "en") || {};
  const entry = { missing: false, states, days: days(new Holidays(cc, options)), regions: {} };
  for (const state of stateList ? stateList.split(",") : [])
    entry.regions[state] = days(new Holidays(cc, state, options));
  result.countries[cc] = entry;
}
process.stdout.write(JSON.stringify(result));
