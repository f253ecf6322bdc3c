heads.nam
