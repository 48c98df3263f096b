# Vandrel VERSION
#
# Collection: Tom & Jerry's <coins>
#


SET NAMES utf8mb4;

#
# Table structure for table 'vr_tests'
#

DROP TABLE IF EXISTS `vr_tests`;

CREATE TABLE `vr_tests` (
  `TS_ID` int(11) unsigned NOT NULL auto_increment,
  `TS_MAKER` mediumtext default NULL,
  `TS_WEIGHT` double default '0',
  `TS_INDEX` int(11) unsigned NOT NULL default '0',
  `TS_EXTERNALID` mediumtext default NULL,
  `TS_COUNTRY` mediumtext default NULL,
  `TS_CURRENCY` mediumtext default NULL,
  `TS_QUALITY` mediumtext default NULL,
  `TS_DONATOR` mediumtext default NULL,
  `TS_STORAGE` mediumtext default NULL,
  `TS_CREATED` date default NULL,
  `TS_INCOME` date default NULL,
  `TS_DUPS` int(11) unsigned NOT NULL default '0',
  `TS_IS_PRICE` int(2) unsigned default '0',
  `TS_PRICE` double default '0',
  `TS_IS_CATALOG_PRICE` int(2) unsigned default '0',
  `TS_CATALOG_PRICE` double default '0',
  `TS_IS_YEAR` int(2) unsigned default '0',
  `TS_YEAR` int(11) NOT NULL default '0',
  `TS_COMMENTS` mediumtext default NULL,
  `TS_CUSTOM_FIELD1` mediumtext default NULL,
  `TS_CUSTOM_FIELD2` mediumtext default NULL,
  `TS_CUSTOM_FIELD3` mediumtext default NULL,
  `TS_CUSTOM_FIELD4` mediumtext default NULL,
  `TS_CUSTOM_FIELD5` mediumtext default NULL,
  PRIMARY KEY  (`TS_ID`),
  UNIQUE KEY `TS_ID` (`TS_ID`)
) ENGINE=MyISAM DEFAULT CHARSET=utf8mb4;



#
# Table structure for table 'vr_images'
#

DROP TABLE IF EXISTS `vr_images`;

CREATE TABLE `vr_images` (
  `IS_ID` int(11) unsigned NOT NULL auto_increment,
  `IS_COLLECTIBLE_INDEX` float default NULL,
  `IS_TITLE` text default NULL,
  `IS_URL` text default NULL,
  `IS_TYPE` text default NULL,
  `IS_COMMENTS` text default NULL,
  `IS_COPYRIGHTS` text default NULL,
  `IS_IS_SPECIMEN` int(2) unsigned default '0',
  `IS_IS_SAMPLE` int(2) unsigned default '0',
  `IS_IMAGE` longblob default NULL,
  PRIMARY KEY  (`IS_ID`),
  UNIQUE KEY `IS_ID` (`IS_ID`)
) ENGINE=MyISAM DEFAULT CHARSET=utf8mb4;


#
# Dumping data for table 'vr_tests'
#

INSERT INTO `vr_images` (`IS_COLLECTIBLE_INDEX`,`IS_TITLE`,`IS_URL`,`IS_TYPE`,`IS_COMMENTS`,`IS_COPYRIGHTS`,`IS_IS_SPECIMEN`,`IS_IS_SAMPLE`,`IS_IMAGE`) VALUES(7,"Face & back",NULL,"Face",NULL,NULL,0,0,0x0027225cff0a);
INSERT INTO `vr_tests` (`TS_MAKER`,`TS_WEIGHT`,`TS_INDEX`,`TS_EXTERNALID`,`TS_COUNTRY`,`TS_CURRENCY`,`TS_QUALITY`,`TS_DONATOR`,`TS_STORAGE`,`TS_CREATED`,`TS_INCOME`,`TS_DUPS`,`TS_IS_PRICE`,`TS_PRICE`,`TS_IS_CATALOG_PRICE`,`TS_CATALOG_PRICE`,`TS_IS_YEAR`,`TS_YEAR`,`TS_COMMENTS`,`TS_CUSTOM_FIELD1`,`TS_CUSTOM_FIELD2`,`TS_CUSTOM_FIELD3`,`TS_CUSTOM_FIELD4`,`TS_CUSTOM_FIELD5`) VALUES("Mint & Co; Ltd",7.25,7,"EXT\'1","Ελλάδα","€uro 😀","VF; fine","Ann, the \"collector\"","Box \\ 3","2020-01-31","2021-03-04",2,1,12,1,12.50,1,1999,"{\\rtf1\\deftab708\\pard\\plain multi\\par line; \"quoted\" </td>}","cf1 </td><td>","hidden field",NULL,NULL,NULL);
INSERT INTO `vr_tests` (`TS_MAKER`,`TS_WEIGHT`,`TS_INDEX`,`TS_EXTERNALID`,`TS_COUNTRY`,`TS_CURRENCY`,`TS_QUALITY`,`TS_DONATOR`,`TS_STORAGE`,`TS_CREATED`,`TS_INCOME`,`TS_DUPS`,`TS_IS_PRICE`,`TS_PRICE`,`TS_IS_CATALOG_PRICE`,`TS_CATALOG_PRICE`,`TS_IS_YEAR`,`TS_YEAR`,`TS_COMMENTS`,`TS_CUSTOM_FIELD1`,`TS_CUSTOM_FIELD2`,`TS_CUSTOM_FIELD3`,`TS_CUSTOM_FIELD4`,`TS_CUSTOM_FIELD5`) VALUES(NULL,0,4000000000,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0,0,0,0,0,0,"{\\rtf1\\deftab708\\pard\\plain }",NULL,NULL,NULL,NULL,NULL);
INSERT INTO `vr_tests` (`TS_MAKER`,`TS_WEIGHT`,`TS_INDEX`,`TS_EXTERNALID`,`TS_COUNTRY`,`TS_CURRENCY`,`TS_QUALITY`,`TS_DONATOR`,`TS_STORAGE`,`TS_CREATED`,`TS_INCOME`,`TS_DUPS`,`TS_IS_PRICE`,`TS_PRICE`,`TS_IS_CATALOG_PRICE`,`TS_CATALOG_PRICE`,`TS_IS_YEAR`,`TS_YEAR`,`TS_COMMENTS`,`TS_CUSTOM_FIELD1`,`TS_CUSTOM_FIELD2`,`TS_CUSTOM_FIELD3`,`TS_CUSTOM_FIELD4`,`TS_CUSTOM_FIELD5`) VALUES(NULL,0,3,NULL,NULL,NULL,"a	b",NULL,"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx end",NULL,"1850-07-01",0,0,0,0,0,1,-50,"{\\rtf1\\deftab708\\pard\\plain }",NULL,NULL,NULL,NULL,NULL);
INSERT INTO `vr_tests` (`TS_MAKER`,`TS_WEIGHT`,`TS_INDEX`,`TS_EXTERNALID`,`TS_COUNTRY`,`TS_CURRENCY`,`TS_QUALITY`,`TS_DONATOR`,`TS_STORAGE`,`TS_CREATED`,`TS_INCOME`,`TS_DUPS`,`TS_IS_PRICE`,`TS_PRICE`,`TS_IS_CATALOG_PRICE`,`TS_CATALOG_PRICE`,`TS_IS_YEAR`,`TS_YEAR`,`TS_COMMENTS`,`TS_CUSTOM_FIELD1`,`TS_CUSTOM_FIELD2`,`TS_CUSTOM_FIELD3`,`TS_CUSTOM_FIELD4`,`TS_CUSTOM_FIELD5`) VALUES("\'single\'",0,9,NULL,NULL,NULL,NULL,NULL,NULL,"2000-02-29","1999-12-31",0,0,0,1,0.50,0,0,"{\\rtf1\\deftab708\\pard\\plain }",NULL,NULL,NULL,NULL,NULL);
