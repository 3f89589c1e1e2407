// Writes the country outlines of world-atlas (Natural Earth, TopoJSON) as one GeoJSON file.
// Usage: node topo2geo.mjs NODE_DIR OUT.geojson
import { createRequire } from "module";
import fs from "fs";
import path from "path";

const [nodeDir, out] = process.argv.slice(2);
const require = createRequire(path.resolve(nodeDir, "package.json"));
const topojson = require("topojson-client");
const topo = JSON.parse(fs.readFileSync(require.resolve("world-atlas/countries-50m.json"), "utf8"));
const fc = topojson.feature(topo, topo.objects.countries);
fc.features = fc.features.map((f) => ({
  type: "Feature",
  properties: { iso_n3: f.id === undefined ? "" : String(f.id), ne_name: f.properties.name },
  geometry: f.geometry,
}));
fs.writeFileSync(out, JSON.stringify(fc));
