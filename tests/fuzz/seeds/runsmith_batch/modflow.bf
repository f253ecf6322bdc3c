site.nam
