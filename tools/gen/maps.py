"""The two map layers: country outlines and city points, written as shapefiles with GDAL."""

import json
import os

from osgeo import ogr, osr

ogr.UseExceptions()
osr.UseExceptions()


def _unwrap(ring):
    """The ring made continuous where it jumps between +180 and -180 degrees."""
    out = [list(ring[0][:2])]
    shift = 0.0
    for a, b in zip(ring, ring[1:]):
        d = b[0] - a[0]
        if d > 180:
            shift -= 360
        elif d < -180:
            shift += 360
        out.append([b[0] + shift, b[1]])
    return out


def _has_jump(ring):
    return any(abs(a[0] - b[0]) > 180 for a, b in zip(ring, ring[1:]))


def _ring_geom(points):
    ring = ogr.Geometry(ogr.wkbLinearRing)
    for x, y in points:
        ring.AddPoint_2D(x, y)
    ring.CloseRings()
    return ring


def _polygon(rings):
    poly = ogr.Geometry(ogr.wkbPolygon)
    for r in rings:
        poly.AddGeometry(_ring_geom(r))
    return poly


def _box(x0, x1):
    return _polygon([[(x0, -90), (x1, -90), (x1, 90), (x0, 90), (x0, -90)]])


def _clip_to_world(poly):
    """Cuts a polygon whose longitudes run past +-180 into pieces inside -180..180."""
    parts = ogr.Geometry(ogr.wkbMultiPolygon)
    for shift in (-360, 0, 360):
        window = _box(-180 - shift, 180 - shift)
        piece = poly.Intersection(window)
        if piece is None or piece.IsEmpty():
            continue
        piece = piece.Clone()
        _translate(piece, shift)
        _add_polygons(parts, piece)
    return parts


def _translate(geom, dx):
    n = geom.GetGeometryCount()
    if n == 0:
        for i in range(geom.GetPointCount()):
            x, y = geom.GetX(i), geom.GetY(i)
            geom.SetPoint_2D(i, x + dx, y)
        return
    for i in range(n):
        _translate(geom.GetGeometryRef(i), dx)


def _add_polygons(multi, geom):
    t = ogr.GT_Flatten(geom.GetGeometryType())
    if t == ogr.wkbPolygon:
        if geom.GetArea() > 0:
            multi.AddGeometry(geom)
    elif t in (ogr.wkbMultiPolygon, ogr.wkbGeometryCollection):
        for i in range(geom.GetGeometryCount()):
            _add_polygons(multi, geom.GetGeometryRef(i))


def country_geometry(geometry):
    """OGR multipolygon of a GeoJSON geometry, with no ring drawn across the antimeridian.

    A polygon that crosses the antimeridian (eastern Russia, Fiji) is unwrapped and cut at
    180 degrees; the polygon around the South Pole is closed along the bottom of the map.
    """
    polys = geometry["coordinates"] if geometry["type"] == "MultiPolygon" else [geometry["coordinates"]]
    out = ogr.Geometry(ogr.wkbMultiPolygon)
    for rings in polys:
        if not any(_has_jump(r) for r in rings):
            out.AddGeometry(_polygon(rings))
            continue
        if min(p[1] for r in rings for p in r) < -89.0:
            # Around the pole: the coast runs once round the world; close it through the pole.
            coast = max(rings, key=len)
            pts = _unwrap(coast)
            first, last = pts[0], pts[-1]
            closed = pts + [[last[0], -90.0], [first[0], -90.0], first]
            pole = _clip_to_world(_polygon([closed]).MakeValid())
            pole.Segmentize(90)  # no edge along the bottom longer than a quarter of the map
            _add_polygons(out, pole)
            continue
        base = _unwrap(rings[0])
        unwrapped = [base]
        for r in rings[1:]:
            u = _unwrap(r)
            if u[0][0] - base[0][0] > 180:
                u = [[x - 360, y] for x, y in u]
            elif u[0][0] - base[0][0] < -180:
                u = [[x + 360, y] for x, y in u]
            unwrapped.append(u)
        _add_polygons(out, _clip_to_world(_polygon(unwrapped).MakeValid()))
    return out


def _wgs84():
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(4326)
    srs.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
    return srs


def _layer(path, geom_type, fields, date):
    drv = ogr.GetDriverByName("ESRI Shapefile")
    for ext in (".shp", ".shx", ".dbf", ".prj", ".cpg"):
        if os.path.exists(path[:-4] + ext):
            os.remove(path[:-4] + ext)
    ds = drv.CreateDataSource(path)
    layer = ds.CreateLayer(os.path.basename(path)[:-4], _wgs84(), geom_type,
                           options=["ENCODING=CP1252", "DBF_DATE_LAST_UPDATE=" + date])
    for name, kind, width in fields:
        fd = ogr.FieldDefn(name, kind)
        fd.SetWidth(width)
        layer.CreateField(fd)
    return ds, layer


def write_countries(path, features, date):
    """features: [(ID, NAME, TITLE, GeoJSON geometry)], written in the given order."""
    ds, layer = _layer(path, ogr.wkbPolygon,
                       [("ID", ogr.OFTString, 3), ("NAME", ogr.OFTString, 60),
                        ("TITLE", ogr.OFTString, 40)], date)
    for fid, name, title, geometry in features:
        f = ogr.Feature(layer.GetLayerDefn())
        f.SetField("ID", fid)
        f.SetField("NAME", name)
        f.SetField("TITLE", title)
        f.SetGeometry(country_geometry(geometry))
        layer.CreateFeature(f)
    del layer, ds  # closing the data source writes the files


def write_cities(path, cities, date):
    """cities: [(ID, COUNTRY, NAME, POP, lon, lat)], written in the given order."""
    width = max([len(c[2]) for c in cities] + [10])
    cwidth = max([len(c[1]) for c in cities] + [10])
    ds, layer = _layer(path, ogr.wkbPoint,
                       [("ID", ogr.OFTString, 3), ("COUNTRY", ogr.OFTString, cwidth),
                        ("NAME", ogr.OFTString, width), ("POP", ogr.OFTInteger, 9)], date)
    for fid, country, name, pop, lon, lat in cities:
        f = ogr.Feature(layer.GetLayerDefn())
        f.SetField("ID", fid)
        f.SetField("COUNTRY", country)
        f.SetField("NAME", name)
        f.SetField("POP", int(pop))
        p = ogr.Geometry(ogr.wkbPoint)
        p.AddPoint_2D(round(lon, 5), round(lat, 5))
        f.SetGeometry(p)
        layer.CreateFeature(f)
    del layer, ds  # closing the data source writes the files


def load_geojson(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)["features"]
